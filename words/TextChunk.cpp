#include "words/TextChunk.h"

#include "words/CharClass.h"
#include "words/LetterCase.h"
#include "words/LineRule.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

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

#ifdef __SSE2__
__m128i Splat(int byte) {
  return _mm_set1_epi8(static_cast<char>(byte));
}

// Whether each byte lies in first..last, as unsigned bytes.
__m128i InRange(__m128i bytes, int first, int last) {
  const __m128i over = _mm_subs_epu8(_mm_sub_epi8(bytes, Splat(first)), Splat(last - first));
  return _mm_cmpeq_epi8(over, _mm_setzero_si128());
}

// The amount to add, where a range applies.
__m128i Add(__m128i bytes, int first, int last, int amount) {
  return _mm_and_si128(InRange(bytes, first, last), Splat(amount));
}

std::uint64_t Bits(__m128i mask, int shift) {
  return std::uint64_t{static_cast<std::uint16_t>(_mm_movemask_epi8(mask))} << shift;
}

__m128i Load16(const unsigned char* bytes) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
}

// The masks of a chunk, kept apart from its letters while they are built: the compiler cannot
// keep fields in registers across the stores of the letters, which may alias anything.
struct Masks {
  std::uint64_t letters = 0, hyphens = 0, carriageReturns = 0, lineFeeds = 0;
};

void Classify16(const unsigned char* bytes, Masks& masks, char* lower, int shift) {
  const __m128i v = Load16(bytes);
  // Letters once recoded: Latin letters, DOS А..п (128-175), 184, and 192-255.
  const __m128i latin = InRange(_mm_or_si128(v, Splat(0x20)), 'a', 'z');
  const __m128i dos = InRange(v, 128, 175);
  const __m128i yo = _mm_cmpeq_epi8(v, Splat(184));
  const __m128i high = InRange(v, 192, 255);
  const __m128i letter = _mm_or_si128(_mm_or_si128(latin, dos), _mm_or_si128(yo, high));
  masks.letters |= Bits(letter, shift);
  masks.hyphens |= Bits(_mm_cmpeq_epi8(v, Splat(kHyphen)), shift);
  masks.carriageReturns |= Bits(_mm_cmpeq_epi8(v, Splat(kCarriageReturn)), shift);
  masks.lineFeeds |= Bits(_mm_cmpeq_epi8(v, Splat(kLineFeed)), shift);

  // Recoding and lower case in one addition per range: A-Z +32, DOS А-Я +96, DOS а-п +64,
  // 192-223 +32, DOS р-я +16, DOS Ё and ё to ё (184).
  __m128i delta = Add(v, 'A', 'Z', 32);
  delta = _mm_or_si128(delta, Add(v, 128, 159, 96));
  delta = _mm_or_si128(delta, Add(v, 160, 175, 64));
  delta = _mm_or_si128(delta, Add(v, 192, 223, 32));
  delta = _mm_or_si128(delta, Add(v, 224, 239, 16));
  delta = _mm_or_si128(delta, Add(v, 240, 240, 184 - 240 + 256));
  delta = _mm_or_si128(delta, Add(v, 241, 241, 184 - 241 + 256));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(lower + shift), _mm_add_epi8(v, delta));
}
#endif

}  // namespace

void TextChunk::Classify(const unsigned char* bytes, std::size_t count) {
#ifdef __SSE2__
  if (count == kSize) {
    Masks masks;
    for (int offset = 0; offset < static_cast<int>(kSize); offset += 16) {
      Classify16(bytes + offset, masks, lower.data(), offset);
    }
    letters = masks.letters;
    hyphens = masks.hyphens;
    carriageReturns = masks.carriageReturns;
    lineFeeds = masks.lineFeeds;
    return;
  }
#endif
  letters = hyphens = carriageReturns = lineFeeds = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const unsigned char byte = bytes[i];
    lower[i] = static_cast<char>(kLowerLetter[byte]);
    letters |= std::uint64_t{kLowerLetter[byte] != 0} << i;
    hyphens |= std::uint64_t{byte == kHyphen} << i;
    carriageReturns |= std::uint64_t{byte == kCarriageReturn} << i;
    lineFeeds |= std::uint64_t{byte == kLineFeed} << i;
  }
}
