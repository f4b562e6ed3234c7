#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// What a line of the text is. A line is the run of bytes up to the next carriage return (CR) or
// the end of the text. A CR followed by a line feed (LF) ends a line as one pair; an LF without a
// CR right before it is an ordinary byte of its line. The last line counts without a line end,
// and a text that ends in a line end has no empty line after it. So a line starts at the first
// byte of the text and at every byte that follows a line end; an empty text has no line.
//
// Both passes over the input follow the rule here: the count before the reading, and the reading,
// which must know where its lines start and which LFs belong to a line end.

inline constexpr unsigned char kCarriageReturn = 13;
inline constexpr unsigned char kLineFeed = 10;

// Follows the rule through a text given in pieces of any size, carrying across their edges
// whether a line is about to start and whether the last byte was a CR.
class LineRule {
 public:
  // What the rule finds among up to 64 bytes.
  struct Found {
    std::int64_t lineStarts = 0;        // bytes that start a line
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
  // The next byte starts a line, unless it is the LF of a CR LF pair.
  bool lineStartPending_ = true;
  bool afterCarriageReturn_ = false;
};

// Counts the lines of a text given in blocks of any size: one for every CR, and one more when
// the text does not end in a line end. A SIMD kernel counts the CRs; only the last bytes of a
// block decide whether a line is open at its end.
class LineCounter {
 public:
  void Read(std::string_view block);
  // The lines of the text read so far, as if it ended here.
  std::int64_t Lines() const { return carriageReturns_ + (lineOpen_ ? 1 : 0); }

 private:
  std::int64_t carriageReturns_ = 0;
  bool lineOpen_ = false;             // bytes have come since the last line end
  bool afterCarriageReturn_ = false;  // the text so far ends in a CR
};

// How many bytes are CRs; 16 bytes a step where SSE2 is there.
std::int64_t CountCarriageReturns(const unsigned char* bytes, std::size_t size);
