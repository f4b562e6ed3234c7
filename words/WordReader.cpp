#include "words/WordReader.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <utility>

#include "words/CharClass.h"

namespace {

// The lowest `count` bits, count < 64.
std::uint64_t LowBits(std::size_t count) {
  return (std::uint64_t{1} << count) - 1;
}

// The set bits, counted in a few instructions: std::popcount becomes a library call where the
// CPU is not known to have an instruction for it.
int CountBits(std::uint64_t bits) {
  bits -= (bits >> 1) & 0x5555555555555555ULL;
  bits = (bits & 0x3333333333333333ULL) + ((bits >> 2) & 0x3333333333333333ULL);
  bits = (bits + (bits >> 4)) & 0x0F0F0F0F0F0F0F0FULL;
  return static_cast<int>((bits * 0x0101010101010101ULL) >> 56);
}

bool BitAt(std::uint64_t bits, std::size_t at) {
  return ((bits >> at) & 1) != 0;
}

}  // namespace

WordReader::WordReader(WordTable& table, std::function<void(std::int64_t)> onLinesStarted)
    : table_(table), onLinesStarted_(std::move(onLinesStarted)) {}

void WordReader::ReadBlock(std::string_view bytes) {
  // Room for the whole block, a window's copy and the table's padding, so no copy need check.
  const auto wordLength = static_cast<std::size_t>(state_.out - word_.data());
  const std::size_t room =
      wordLength + bytes.size() + TextWindow::kSize + TextWindow::kSlack + WordTable::kWordPadding;
  if (word_.size() < room) word_.resize(2 * room);
  // A local copy, which the compiler can keep in registers across the stores into the word.
  State state = state_;
  state.out = word_.data() + wordLength;
  state.linesStarted = 0;

  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  for (std::size_t left = bytes.size(); left > 0;) {
    const std::size_t count = std::min(left, TextWindow::kSize);
    window_.Classify(p, count);
    if (IsPlainWindow(state, count, left > count ? p + count : nullptr)) {
      CountLineStarts(state, count);
      ReadPlainWindow(state, count);
    } else {
      ReadWindowByByte(state, p, count);
    }
    p += count;
    left -= count;
  }

  state_ = state;
  if (state.linesStarted > 0) onLinesStarted_(state.linesStarted);
}

void WordReader::EndText() {
  // The last line ends here, whether or not a line end stood after it.
  if (!state_.lastWasHyphen) EndWord(state_.out);
  state_.out = word_.data();
}

bool WordReader::IsPlainWindow(const State& state, std::size_t count,
                               const unsigned char* next) const {
  if (state.lastWasHyphen) return false;
  // A hyphen right before a CR joins lines.
  if ((window_.hyphens & (window_.carriageReturns >> 1)) != 0) return false;
  if (!BitAt(window_.hyphens, count - 1)) return true;
  return next != nullptr && *next != kCarriageReturn;
}

// Words go to the table straight from the window, so its slack must cover the table's padding.
static_assert(TextWindow::kSlack >= WordTable::kWordPadding);

void WordReader::ReadPlainWindow(State& state, std::size_t count) {
  std::uint64_t letters = window_.letters;
  const char* const lower = window_.lower.data();
  char* const first = word_.data();
  if (state.out != first) {
    // The word in progress goes on with the letters that open the window.
    const auto run = static_cast<std::size_t>(std::countr_one(letters));
    std::memcpy(state.out, lower, TextWindow::kSize);
    state.out += run;
    if (run == count) return;
    state.out = EndWord(state.out);
    letters &= ~LowBits(run);
  }
  for (std::uint64_t starts = letters & ~(letters << 1); starts != 0; starts &= starts - 1) {
    const auto start = static_cast<std::size_t>(std::countr_zero(starts));
    const auto length = static_cast<std::size_t>(std::countr_one(letters >> start));
    if (start + length == count) {
      // It may go on in the next window.
      std::memcpy(first, lower + start, length);
      state.out = first + length;
      return;
    }
    table_.AddLowerCaseWord(lower + start, length);
  }
}

void WordReader::CountLineStarts(State& state, std::size_t count) const {
  const std::uint64_t carriageReturns = window_.carriageReturns;
  const std::uint64_t afterCarriageReturn =
      (carriageReturns << 1) | std::uint64_t{state.afterCarriageReturn};
  const std::uint64_t pairedLineFeeds = window_.lineFeeds & afterCarriageReturn;
  const std::uint64_t pending =
      ((carriageReturns | pairedLineFeeds) << 1) | std::uint64_t{state.lineStartPending};
  const std::uint64_t inWindow = count == TextWindow::kSize ? ~std::uint64_t{0} : LowBits(count);
  state.linesStarted += CountBits(pending & ~pairedLineFeeds & inWindow);
  state.lineStartPending = BitAt(carriageReturns | pairedLineFeeds, count - 1);
  state.afterCarriageReturn = BitAt(carriageReturns, count - 1);
}

void WordReader::ReadWindowByByte(State& state, const unsigned char* bytes, std::size_t count) {
  // The state lives in locals here: the compiler cannot keep members in registers across the
  // byte stores into the word.
  bool lastWasHyphen = state.lastWasHyphen;
  bool hyphenInLine = state.hyphenInLine;
  bool lineStartPending = state.lineStartPending;
  bool afterCarriageReturn = state.afterCarriageReturn;
  char* out = state.out;
  const std::uint64_t specials = window_.hyphens | window_.carriageReturns | window_.lineFeeds;
  for (std::size_t at = 0; at < count;) {
    if (lineStartPending) {
      const bool pairedLineFeed = afterCarriageReturn && bytes[at] == kLineFeed;
      afterCarriageReturn = false;
      if (pairedLineFeed) {
        ++at;
        continue;
      }
      lineStartPending = false;
      ++state.linesStarted;
    }
    const std::uint64_t letters = window_.letters >> at;
    if ((letters & 1) != 0) {
      if (hyphenInLine) out = EndWord(out);  // a hyphen inside a line splits the word
      hyphenInLine = lastWasHyphen = false;
      const auto run = static_cast<std::size_t>(std::countr_one(letters));
      for (std::size_t copied = 0; copied < run; copied += 16) {
        std::memcpy(out + copied, window_.lower.data() + at + copied, 16);
      }
      out += run;
      at += run;
      continue;
    }
    const unsigned char byte = bytes[at];
    if (!BitAt(specials, at)) {
      // Plain separators, up to the next letter or special byte.
      out = EndWord(out);
      hyphenInLine = lastWasHyphen = false;
      const std::uint64_t next = letters | (specials >> at);
      at = next == 0 ? count : at + static_cast<std::size_t>(std::countr_zero(next));
      continue;
    }
    ++at;
    if (byte == kHyphen) {
      if (hyphenInLine) out = EndWord(out);  // the hyphen before was inside the line
      hyphenInLine = lastWasHyphen = true;
    } else if (byte == kCarriageReturn) {
      // A hyphen ending the line, or the last line before empty ones, keeps the word open.
      if (!lastWasHyphen) out = EndWord(out);
      hyphenInLine = false;
      lineStartPending = afterCarriageReturn = true;
    } else {
      out = EndWord(out);
      hyphenInLine = lastWasHyphen = false;
    }
  }
  state.out = out;
  state.lastWasHyphen = lastWasHyphen;
  state.hyphenInLine = hyphenInLine;
  state.lineStartPending = lineStartPending;
  state.afterCarriageReturn = afterCarriageReturn;
}

char* WordReader::EndWord(char* out) {
  char* const first = word_.data();
  if (out != first) table_.AddLowerCaseWord(first, static_cast<std::size_t>(out - first));
  return first;
}
