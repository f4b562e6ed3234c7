#include "words/WordReader.h"

#include <array>
#include <cstdint>
#include <utility>

#include "words/CharClass.h"
#include "words/LetterCase.h"


namespace {

constexpr unsigned char kCarriageReturn = '\r';
constexpr unsigned char kLineFeed = '\n';

// For every input byte: its recoded letter in lower case, or 0 when it is no letter.
constexpr std::array<unsigned char, 256> MakeLowerLetterTable() {
  std::array<unsigned char, 256> table{};
  for (int byte = 0; byte < 256; ++byte) {
    const unsigned char code = RecodeChar(static_cast<unsigned char>(byte));
    if (IsWordChar(code)) table[byte] = kToLower[code];
  }
  return table;
}

constexpr std::array<unsigned char, 256> kLowerLetter = MakeLowerLetterTable();

}  // namespace

WordReader::WordReader(WordTable& table, std::function<void()> onLineStart)
    : table_(table), onLineStart_(std::move(onLineStart)) {}

void WordReader::ReadBlock(std::string_view bytes) {
  // Room for the whole block and the table's padding, so the loop below need not check.
  const std::size_t room = wordLength_ + bytes.size() + WordTable::kWordPadding;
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
  const auto* const end = p + bytes.size();
  while (p != end) {
    const unsigned char byte = *p;
    if (lineStartPending) {
      const bool pairedLineFeed = afterCarriageReturn && byte == kLineFeed;
      afterCarriageReturn = false;
      if (pairedLineFeed) {
        ++p;
        continue;
      }
      lineStartPending = false;
      onLineStart_();
    }
    const unsigned char letter = kLowerLetter[byte];
    if (letter != 0) {
      if (hyphenInLine) out = EndWord(first, out);  // a hyphen inside a line splits the word
      hyphenInLine = lastWasHyphen = false;
      *out++ = static_cast<char>(letter);
      for (++p; p != end && kLowerLetter[*p] != 0; ++p) *out++ = static_cast<char>(kLowerLetter[*p]);
      continue;
    }
    ++p;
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

// Letters are collected in lower case; the table keeps words capitalised.
void WordReader::AddWord(std::size_t length) {
  word_[0] = static_cast<char>(kToUpper[static_cast<unsigned char>(word_[0])]);
  table_.AddPaddedWord(word_.data(), length);
}
