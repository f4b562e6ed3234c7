/*
 * Applies the line rule in three ways: LineRule::Read over 64-byte masks, StartsLine byte by byte,
 * and LineCounter over whole blocks with SSE2 counting kernels. LineRule carries two flags across
 * calls, whether a line start is pending and whether the last byte was a CR, so pieces must arrive
 * in text order.
 */
#include "words/LineRule.h"

#include "words/BitMasks.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

// For bytes "a\r\nb" with a start pending: CR mask 0b0010 and LF mask 0b0100 give paired 0b0100
// and lineEnds 0b0010. Then due is 0b1101 and starts is 0b1001, so the result is two line starts.
LineRule::Found LineRule::Read(std::uint64_t carriageReturns, std::uint64_t lineFeeds,
                               std::size_t count) {
  // An LF pairs with a CR right before it, also one that ended the previous bytes.
  const std::uint64_t afterCarriageReturn =
      (carriageReturns << 1) | std::uint64_t{afterCarriageReturn_};
  const std::uint64_t paired = lineFeeds & afterCarriageReturn;
  // loneLineFeedsEnd_ is zero for DOS text, which drops every lone LF from the line ends there.
  const std::uint64_t lineEnds = carriageReturns | (lineFeeds & ~paired & loneLineFeedsEnd_);
  // A line start is due after every line end, and stays due over the LF that pairs with a CR.
  const std::uint64_t due = ((lineEnds | paired) << 1) | std::uint64_t{lineStartPending_};
  // LowBits(count) clears the bit the shift may carry past the last byte; that carry goes into
  // lineStartPending_ instead.
  const std::uint64_t starts = due & ~paired & LowBits(count);
  // count is at least 1, as the header requires, so count - 1 stays in range.
  lineStartPending_ = BitAt(lineEnds | paired, count - 1);
  afterCarriageReturn_ = BitAt(carriageReturns, count - 1);
  return {CountBits(starts), lineEnds, paired};
}

bool LineRule::StartsLine(unsigned char byte) {
  // An LF of a pair neither starts a line nor clears the pending start the CR set, so the start
  // falls on the byte after the LF.
  const bool paired = afterCarriageReturn_ && byte == kLineFeed;
  afterCarriageReturn_ = byte == kCarriageReturn;
  if (paired) return false;
  const bool starts = lineStartPending_;
  lineStartPending_ = byte == kCarriageReturn || (byte == kLineFeed && loneLineFeedsEnd_ != 0);
  return starts;
}

void LineCounter::Read(std::string_view block) {
  // Returning early keeps the code below from reading the last byte of an empty block.
  if (block.empty()) return;
  const auto* bytes = reinterpret_cast<const unsigned char*>(block.data());
  lineEnds_ += CountCarriageReturns(bytes, block.size());
  if (kind_ != TextKind::kDos) {
    // The previous block's final CR decides whether this block's first LF is lone.
    lineEnds_ += CountLoneLineFeeds(bytes, block.size(), afterCarriageReturn_);
  }
  const unsigned char last = bytes[block.size() - 1];
  const bool crBeforeLast =
      block.size() >= 2 ? bytes[block.size() - 2] == kCarriageReturn : afterCarriageReturn_;
  // A block ending in "x\r" leaves no line open; one ending in "\r\nx" does.
  lineOpen_ = !EndsLine(kind_, last) && !(last == kLineFeed && crBeforeLast);
  afterCarriageReturn_ = last == kCarriageReturn;
}

std::int64_t CountCarriageReturns(const unsigned char* bytes, std::size_t size) {
  std::int64_t count = 0;
  std::size_t at = 0;
#ifdef __SSE2__
  const __m128i carriageReturn = _mm_set1_epi8(static_cast<char>(kCarriageReturn));
  const __m128i zero = _mm_setzero_si128();
  while (size - at >= 16) {
    // Byte counters step down by one per match, at most 255 steps before they are summed.
    __m128i counters = zero;
    for (int step = 0; step < 255 && size - at >= 16; ++step, at += 16) {
      const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + at));
      // A match compares as 0xFF, that is −1, so subtracting it adds one to the byte's counter.
      // The 255-step limit keeps each counter from wrapping before _mm_sad_epu8 sums the 16
      // counters into two 64-bit halves.
      counters = _mm_sub_epi8(counters, _mm_cmpeq_epi8(chunk, carriageReturn));
    }
    const __m128i sums = _mm_sad_epu8(counters, zero);
    count += _mm_cvtsi128_si64(sums) + _mm_cvtsi128_si64(_mm_unpackhi_epi64(sums, sums));
  }
#endif
  for (; at < size; ++at) count += bytes[at] == kCarriageReturn ? 1 : 0;
  return count;
}

std::int64_t CountLoneLineFeeds(const unsigned char* bytes, std::size_t size,
                                bool afterCarriageReturn) {
  if (size == 0) return 0;
  // The first byte's predecessor lies in the previous block, so the caller's flag stands in for
  // it.
  std::int64_t count = bytes[0] == kLineFeed && !afterCarriageReturn ? 1 : 0;
  // From the second byte on, the byte before is always at hand.
  std::size_t at = 1;
#ifdef __SSE2__
  const __m128i carriageReturn = _mm_set1_epi8(static_cast<char>(kCarriageReturn));
  const __m128i lineFeed = _mm_set1_epi8(static_cast<char>(kLineFeed));
  const __m128i zero = _mm_setzero_si128();
  while (size - at >= 16) {
    __m128i counters = zero;
    for (int step = 0; step < 255 && size - at >= 16; ++step, at += 16) {
      const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + at));
      // Starting at 1 keeps this load, one byte back, inside the block.
      const __m128i before = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + at - 1));
      const __m128i lone =
          _mm_andnot_si128(_mm_cmpeq_epi8(before, carriageReturn), _mm_cmpeq_epi8(chunk, lineFeed));
      counters = _mm_sub_epi8(counters, lone);
    }
    const __m128i sums = _mm_sad_epu8(counters, zero);
    count += _mm_cvtsi128_si64(sums) + _mm_cvtsi128_si64(_mm_unpackhi_epi64(sums, sums));
  }
#endif
  // The tail covers the bytes left over from 16-byte steps, or all of them without SSE2.
  for (; at < size; ++at) {
    count += bytes[at] == kLineFeed && bytes[at - 1] != kCarriageReturn ? 1 : 0;
  }
  return count;
}
