#include "words/WordReader.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <utility>

#include "words/BitMasks.h"
#include "words/CharClass.h"

WordReader::WordReader(WordTable& table, std::function<void(std::int64_t)> onLinesStarted,
                       TextKind kind)
    : table_(table),
      onLinesStarted_(std::move(onLinesStarted)),
      state_{.out = word_.data(), .lines = LineRule(kind)} {
  chunk_.kind = kind;
}

void WordReader::ReadBlock(std::string_view bytes) {
  // Room for the whole block, a chunk's copy and the table's padding, so no copy need check.
  const auto wordLength = static_cast<std::size_t>(state_.out - word_.data());
  const std::size_t room =
      wordLength + bytes.size() + TextChunk::kSize + TextChunk::kSlack + WordTable::kWordPadding;
  if (word_.size() < room) word_.resize(2 * room);
  // A local copy, which the compiler can keep in registers across the stores into the word.
  State state = state_;
  state.out = word_.data() + wordLength;
  state.linesStarted = 0;

  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  for (std::size_t left = bytes.size(); left > 0;) {
    const std::size_t count = std::min(left, TextChunk::kSize);
    chunk_.Classify(p, count);
    const LineRule::Found lines = state.lines.Read(chunk_.carriageReturns, chunk_.lineFeeds, count);
    state.linesStarted += lines.lineStarts;
    if (IsPlainChunk(state, lines.lineEnds, count, left > count ? p + count : nullptr)) {
      ReadPlainChunk(state, count);
    } else {
      ReadChunkByByte(state, count, lines);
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

void WordReader::ContinueAs(TextKind kind) {
  chunk_.kind = kind;
  state_.lines = LineRule(kind);
}

bool WordReader::IsPlainChunk(const State& state, std::uint64_t lineEnds, std::size_t count,
                              const unsigned char* next) const {
  if (state.lastWasHyphen) return false;
  // A hyphen right before a line end joins lines.
  if ((chunk_.hyphens & (lineEnds >> 1)) != 0) return false;
  if (!BitAt(chunk_.hyphens, count - 1)) return true;
  return next != nullptr && !EndsLine(chunk_.kind, *next);
}

// Words go to the table straight from the chunk, so its slack must cover the table's padding.
static_assert(TextChunk::kSlack >= WordTable::kWordPadding);

void WordReader::ReadPlainChunk(State& state, std::size_t count) {
  std::uint64_t letters = chunk_.letters;
  const char* const lower = chunk_.lower.data();
  char* const first = word_.data();
  if (state.out != first) {
    // The word in progress goes on with the letters that open the chunk.
    const auto run = static_cast<std::size_t>(std::countr_one(letters));
    std::memcpy(state.out, lower, TextChunk::kSize);
    state.out += run;
    if (run == count) return;
    state.out = EndWord(state.out);
    letters &= ~LowBits(run);
  }
  for (std::uint64_t starts = letters & ~(letters << 1); starts != 0; starts &= starts - 1) {
    const auto start = static_cast<std::size_t>(std::countr_zero(starts));
    const auto length = static_cast<std::size_t>(std::countr_one(letters >> start));
    if (start + length == count) {
      // It may go on in the next chunk.
      std::memcpy(first, lower + start, length);
      state.out = first + length;
      return;
    }
    table_.AddLowerCaseWord(lower + start, length);
  }
}

void WordReader::ReadChunkByByte(State& state, std::size_t count, const LineRule::Found& lines) {
  // The state lives in locals here: the compiler cannot keep members in registers across the
  // byte stores into the word.
  bool lastWasHyphen = state.lastWasHyphen;
  bool hyphenInLine = state.hyphenInLine;
  char* out = state.out;
  const std::uint64_t specials = chunk_.hyphens | chunk_.carriageReturns | chunk_.lineFeeds;
  for (std::size_t at = 0; at < count;) {
    const std::uint64_t letters = chunk_.letters >> at;
    if ((letters & 1) != 0) {
      if (hyphenInLine) out = EndWord(out);  // a hyphen inside a line splits the word
      hyphenInLine = lastWasHyphen = false;
      const auto run = static_cast<std::size_t>(std::countr_one(letters));
      for (std::size_t copied = 0; copied < run; copied += 16) {
        std::memcpy(out + copied, chunk_.lower.data() + at + copied, 16);
      }
      out += run;
      at += run;
      continue;
    }
    if (!BitAt(specials, at)) {
      // Plain separators, up to the next letter or special byte.
      out = EndWord(out);
      hyphenInLine = lastWasHyphen = false;
      const std::uint64_t next = letters | (specials >> at);
      at = next == 0 ? count : at + static_cast<std::size_t>(std::countr_zero(next));
      continue;
    }
    if (BitAt(chunk_.hyphens, at)) {
      if (hyphenInLine) out = EndWord(out);  // the hyphen before was inside the line
      hyphenInLine = lastWasHyphen = true;
    } else if (BitAt(lines.lineEnds, at)) {
      // A hyphen ending the line, or the last line before empty ones, keeps the word open.
      if (!lastWasHyphen) out = EndWord(out);
      hyphenInLine = false;
    } else if (!BitAt(lines.pairedLineFeeds, at)) {
      // An LF that ends no line is a separator; one that pairs with a CR is part of its line end.
      out = EndWord(out);
      hyphenInLine = lastWasHyphen = false;
    }
    ++at;
  }
  state.out = out;
  state.lastWasHyphen = lastWasHyphen;
  state.hyphenInLine = hyphenInLine;
}

char* WordReader::EndWord(char* out) {
  char* const first = word_.data();
  if (out != first) table_.AddLowerCaseWord(first, static_cast<std::size_t>(out - first));
  return first;
}
