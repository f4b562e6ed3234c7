#include "words/WordReader.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <utility>

#include "words/CharClass.h"

WordReader::WordReader(WordTable& table, std::function<void()> onLineStart)
    : table_(table), onLineStart_(std::move(onLineStart)) {}

void WordReader::ReadBlock(std::string_view bytes) {
  // Room for the whole block, the copies' slack and the table's padding, so the loop below
  // need not check.
  const std::size_t room =
      wordLength_ + bytes.size() + TextWindow::kSlack + WordTable::kWordPadding;
  if (word_.size() < room) word_.resize(2 * room);
  // The state lives in locals here: the compiler cannot keep members in registers across the
  // byte stores into the word.
  bool lastWasHyphen = lastWasHyphen_;
  bool hyphenInLine = hyphenInLine_;
  bool lineStartPending = lineStartPending_;
  bool afterCarriageReturn = afterCarriageReturn_;
  char* const first = word_.data();
  char* out = first + wordLength_;

  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  for (std::size_t left = bytes.size(); left > 0;) {
    const std::size_t count = std::min(left, TextWindow::kSize);
    window_.Classify(p, count);
    for (std::size_t at = 0; at < count;) {
      if (lineStartPending) {
        const bool pairedLineFeed = afterCarriageReturn && p[at] == kLineFeed;
        afterCarriageReturn = false;
        if (pairedLineFeed) {
          ++at;
          continue;
        }
        lineStartPending = false;
        onLineStart_();
      }
      const std::uint64_t letters = window_.letters >> at;
      if ((letters & 1) != 0) {
        if (hyphenInLine) out = EndWord(first, out);  // a hyphen inside a line splits the word
        hyphenInLine = lastWasHyphen = false;
        const auto run = static_cast<std::size_t>(std::countr_one(letters));
        for (std::size_t copied = 0; copied < run; copied += 16) {
          std::memcpy(out + copied, window_.lower.data() + at + copied, 16);
        }
        out += run;
        at += run;
        continue;
      }
      const unsigned char byte = p[at];
      if (((window_.specials >> at) & 1) == 0) {
        // Plain separators, up to the next letter or special byte.
        out = EndWord(first, out);
        hyphenInLine = lastWasHyphen = false;
        const std::uint64_t next = letters | (window_.specials >> at);
        at = next == 0 ? count : at + static_cast<std::size_t>(std::countr_zero(next));
        continue;
      }
      ++at;
      if (byte == kHyphen) {
        if (hyphenInLine) out = EndWord(first, out);  // the hyphen before was inside the line
        hyphenInLine = lastWasHyphen = true;
      } else if (byte == kCarriageReturn) {
        // A hyphen ending the line, or the last line before empty ones, keeps the word open.
        if (!lastWasHyphen) out = EndWord(first, out);
        hyphenInLine = false;
        lineStartPending = afterCarriageReturn = true;
      } else {
        out = EndWord(first, out);
        hyphenInLine = lastWasHyphen = false;
      }
    }
    p += count;
    left -= count;
  }

  wordLength_ = static_cast<std::size_t>(out - first);
  lastWasHyphen_ = lastWasHyphen;
  hyphenInLine_ = hyphenInLine;
  lineStartPending_ = lineStartPending;
  afterCarriageReturn_ = afterCarriageReturn;
}

void WordReader::EndText() {
  // The last line ends here, whether or not a line end stood after it.
  if (!lastWasHyphen_ && wordLength_ != 0) AddWord(wordLength_);
  wordLength_ = 0;
}

char* WordReader::EndWord(char* first, char* out) {
  if (out != first) AddWord(static_cast<std::size_t>(out - first));
  return first;
}

void WordReader::AddWord(std::size_t length) {
  table_.AddLowerCaseWord(word_.data(), length);
}
