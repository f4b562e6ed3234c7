#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "words/TextKind.h"

// What a line of the text is. In DOS text a line is the run of bytes up to the next carriage
// return (CR) or the end of the text; a CR followed by a line feed (LF) ends a line as one pair,
// and an LF without a CR right before it is an ordinary byte of its line. In text of any other
// kind, which may come from Unix or a Mac, a lone LF ends a line as well, so a line ends at CR
// LF, at a lone CR and at a lone LF. The last line counts without a line end, and a text that
// ends in a line end has no empty line after it. So a line starts at the first byte of the text
// and at every byte that follows a line end; an empty text has no line.
//
// Both passes over the input follow the rule here: the count before the reading, and the reading,
// which must know where its lines start, which bytes end them and which LFs belong to a line end.

inline constexpr unsigned char kCarriageReturn = 13;
inline constexpr unsigned char kLineFeed = 10;

// Whether a byte that does not follow a CR ends a line: a CR, and in text that is not DOS an LF.
constexpr bool EndsLine(TextKind kind, unsigned char byte) {
  return byte == kCarriageReturn || (kind != TextKind::kDos && byte == kLineFeed);
}

// Follows the rule through a text given in pieces of any size, carrying across their edges
// whether a line is about to start and whether the last byte was a CR.
class LineRule {
 public:
  explicit LineRule(TextKind kind = TextKind::kDos)
      : loneLineFeedsEnd_(kind == TextKind::kDos ? 0 : ~std::uint64_t{0}) {}

  // What the rule finds among up to 64 bytes.
  struct Found {
    std::int64_t lineStarts = 0;        // bytes that start a line
    std::uint64_t lineEnds = 0;         // bit i: byte i ends a line (a CR, or a lone LF)
    std::uint64_t pairedLineFeeds = 0;  // bit i: byte i is the LF of a CR LF pair
  };

  // The next `count` bytes (1..64) of the text, given by their CRs and LFs: bit i of each mask
  // stands for byte i. Bits from `count` on must be clear.
  Found Read(std::uint64_t carriageReturns, std::uint64_t lineFeeds, std::size_t count);

  // The plain reading of the rule, one byte at a time: whether the next byte of the text starts
  // a line. (The same byte's being the LF of a pair shows as PairsWithCarriageReturn() before.)
  bool StartsLine(unsigned char byte);
  // Whether an LF as the next byte would be the second byte of a CR LF pair.
  bool PairsWithCarriageReturn() const { return afterCarriageReturn_; }

 private:
  // All ones where an LF without a CR before it ends a line, none in DOS text.
  std::uint64_t loneLineFeedsEnd_;
  // The next byte starts a line, unless it is the LF of a CR LF pair.
  bool lineStartPending_ = true;
  bool afterCarriageReturn_ = false;
};

// Counts the lines of a text given in blocks of any size: one for every line end, and one more
// when the text does not end in one. A SIMD kernel counts the line ends; only the last bytes of
// a block decide whether a line is open at its end.
class LineCounter {
 public:
  explicit LineCounter(TextKind kind = TextKind::kDos) : kind_(kind) {}

  void Read(std::string_view block);
  // The lines of the text read so far, as if it ended here.
  std::int64_t Lines() const { return lineEnds_ + (lineOpen_ ? 1 : 0); }

 private:
  TextKind kind_;
  std::int64_t lineEnds_ = 0;
  bool lineOpen_ = false;             // bytes have come since the last line end
  bool afterCarriageReturn_ = false;  // the text so far ends in a CR
};

// How many bytes are CRs; 16 bytes a step where SSE2 is there.
std::int64_t CountCarriageReturns(const unsigned char* bytes, std::size_t size);
// How many bytes are LFs that do not follow a CR, the first byte following one when
// afterCarriageReturn; 16 bytes a step where SSE2 is there.
std::int64_t CountLoneLineFeeds(const unsigned char* bytes, std::size_t size,
                                bool afterCarriageReturn);
