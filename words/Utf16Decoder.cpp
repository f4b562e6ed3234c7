/*
 * Decodes UTF-16 blocks into Windows-1251 bytes. Decode first feeds bytes one at a time into
 * carried_ while the start of the text (a possible byte order mark) or a unit cut by the last
 * block is unsettled, and SettleCarried writes whatever has become whole. The rest of the block is
 * then read in place by DecodeFrom: eight units at once through SSE2 when none is a surrogate,
 * else one unit or pair through DecodeOne. A tail that cannot be settled yet goes back into
 * carried_, and Finish settles it once the text ends.
 */
#include "words/Utf16Decoder.h"

#include <algorithm>

#include "words/CharClass.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

// Read through UnitAt in the decoder's byte order, so FF FE in little-endian order or FE FF in
// big-endian order gives this value.
constexpr char16_t kByteOrderMark = 0xFEFF;
constexpr std::size_t kUnit = 2;

bool IsHighSurrogate(char16_t unit) {
  return unit >= 0xD800 && unit <= 0xDBFF;
}

bool IsLowSurrogate(char16_t unit) {
  return unit >= 0xDC00 && unit <= 0xDFFF;
}

#ifdef __SSE2__
constexpr std::size_t kEightUnits = 16;

__m128i Units(int unit) {
  return _mm_set1_epi16(static_cast<short>(unit));
}

// a where the mask is set, else b.
__m128i Select(__m128i mask, __m128i a, __m128i b) {
  return _mm_or_si128(_mm_and_si128(mask, a), _mm_andnot_si128(mask, b));
}

// Decodes eight units when none of them is a surrogate; false, writing nothing, otherwise.
bool DecodeEight(const unsigned char* in, bool bigEndian, char*& out) {
  __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
  if (bigEndian) units = _mm_or_si128(_mm_slli_epi16(units, 8), _mm_srli_epi16(units, 8));
  // Every surrogate, high or low (D800..DFFF), has 11011 as its top five bits, so masking with
  // F800 gives D800 exactly for them.
  const __m128i surrogates = _mm_cmpeq_epi16(_mm_and_si128(units, Units(0xF800)), Units(0xD800));
  if (_mm_movemask_epi8(surrogates) != 0) return false;
  const __m128i zero = _mm_setzero_si128();
  const __m128i ascii = _mm_cmpeq_epi16(_mm_and_si128(units, Units(0xFF80)), zero);
  // U+0410..U+044F are А..я, 192..255.
  const __m128i inAlphabet =
      _mm_cmpeq_epi16(_mm_subs_epu16(_mm_sub_epi16(units, Units(0x0410)), Units(0x3F)), zero);
  // The inAlphabet test works because units below 0x0410 wrap to large values, so only offsets
  // 0..0x3F saturate to zero; a letter maps to its offset plus 192, e.g. U+0430 gives 0x20 + 192 =
  // 224.
  __m128i decoded =
      Select(inAlphabet, _mm_sub_epi16(units, Units(0x0410 - 192)), Units(kNonLetter));
  decoded = Select(_mm_cmpeq_epi16(units, Units(0x0401)), Units(kCapitalYo), decoded);
  decoded = Select(_mm_cmpeq_epi16(units, Units(0x0451)), Units(kSmallYo), decoded);
  // ASCII goes last, so it overrides the non-letter chosen for it above.
  decoded = Select(ascii, units, decoded);
  // Every decoded value is at most 255, so the saturating pack keeps it; eight bytes are stored,
  // the room MostOutput leaves.
  _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(decoded, decoded));
  out += kEightUnits / kUnit;
  return true;
}
#endif

}  // namespace

bool Utf16Decoder::FastPathRunnable() {
#ifdef __SSE2__
  return true;
#else
  return false;
#endif
}

std::size_t Utf16Decoder::Decode(const unsigned char* bytes, std::size_t size, char* out) {
  char* const first = out;
  // The start of the text and a unit or pair cut by the last block are settled a byte at a time.
  std::size_t at = 0;
  // atStart_ clears once two bytes are carried. Example: a block ending in a high surrogate and
  // one byte has carried three; the next block's first byte makes four, the pair settles and
  // carriedCount_ drops to 0.
  while (at < size && (atStart_ || carriedCount_ > 0)) {
    carried_[carriedCount_++] = bytes[at++];
    SettleCarried(out, false);
  }
  // If bytes are still carried, the loop took the whole block.
  if (carriedCount_ == 0) DecodeFrom(bytes, at, size, out);
  return static_cast<std::size_t>(out - first);
}

std::size_t Utf16Decoder::Finish(char* out) {
  char* const first = out;
  SettleCarried(out, true);
  return static_cast<std::size_t>(out - first);
}

char16_t Utf16Decoder::UnitAt(const unsigned char* bytes) const {
  return static_cast<char16_t>(bigEndian_ ? (bytes[0] << 8) | bytes[1]
                                          : (bytes[1] << 8) | bytes[0]);
}

std::size_t Utf16Decoder::DecodeOne(const unsigned char* bytes, std::size_t size, bool textEnded,
                                    char*& out) const {
  const char16_t unit = UnitAt(bytes);
  if (!IsHighSurrogate(unit)) {
    // A low surrogate without a high one before it is no letter either.
    *out++ = static_cast<char>(Cp1251LetterOf(unit));
    return kUnit;
  }
  // A lone high surrogate waits for its partner unless the text has ended.
  if (size < 2 * kUnit && !textEnded) return 0;
  *out++ = static_cast<char>(kNonLetter);
  // A high surrogate without a low one takes only its own two bytes, so the unit after it is read
  // on its own.
  return size >= 2 * kUnit && IsLowSurrogate(UnitAt(bytes + kUnit)) ? 2 * kUnit : kUnit;
}

void Utf16Decoder::SettleCarried(char*& out, bool textEnded) {
  std::size_t at = 0;
  // The byte order mark is checked once, on the first whole unit.
  if (atStart_ && carriedCount_ >= kUnit) {
    atStart_ = false;
    if (UnitAt(carried_.data()) == kByteOrderMark) at = kUnit;
  }
  while (carriedCount_ - at >= kUnit) {
    const std::size_t length = DecodeOne(carried_.data() + at, carriedCount_ - at, textEnded, out);
    if (length == 0) break;
    at += length;
  }
  // With the text ended DecodeOne never returns 0, so at most one byte is left here.
  if (textEnded && at < carriedCount_) {
    *out++ = static_cast<char>(kNonLetter);  // an odd byte at the end
    at = carriedCount_;
  }
  std::copy(carried_.begin() + static_cast<std::ptrdiff_t>(at),
            carried_.begin() + static_cast<std::ptrdiff_t>(carriedCount_), carried_.begin());
  carriedCount_ -= at;
}

void Utf16Decoder::DecodeFrom(const unsigned char* bytes, std::size_t at, std::size_t size,
                              char*& out) {
  while (size - at >= kUnit) {
#ifdef __SSE2__
    // On a surrogate the fast path declines, one unit goes through DecodeOne, and the next eight
    // are tried again.
    if (fastPath_ && size - at >= kEightUnits && DecodeEight(bytes + at, bigEndian_, out)) {
      at += kEightUnits;
      continue;
    }
#endif
    const std::size_t length = DecodeOne(bytes + at, size - at, false, out);
    if (length == 0) break;  // a high surrogate at the block's end
    at += length;
  }
  // At most three bytes remain (a high surrogate and one more byte), within kMostCarried.
  std::copy(bytes + at, bytes + size, carried_.begin());
  carriedCount_ = size - at;
}
