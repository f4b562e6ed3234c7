#include "words/Koi8rDecoder.h"

#include "words/CharClass.h"

#ifdef __x86_64__
#include <immintrin.h>
#endif

namespace {

#ifdef __x86_64__
constexpr std::size_t kWindow = 32;

[[gnu::target("avx2")]] __m256i Splat(int byte) {
  return _mm256_set1_epi8(static_cast<char>(byte));
}

// Sixteen of the small letters, from the first'th, in both lanes.
[[gnu::target("avx2")]] __m256i Row(int first) {
  return _mm256_broadcastsi128_si256(_mm_loadu_si128(
      reinterpret_cast<const __m128i*>(char_class_detail::kKoi8rSmallLetters.data() + first)));
}

// The letters C0..FF are two rows of 16 small letters, looked up by a byte's low nibble; a
// capital (E0..FF) differs from its small letter by the bit 0x20 of both codes.
[[gnu::target("avx2")]] void DecodeWindow(const unsigned char* in, char* out) {
  const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in));
  const __m256i lowNibbles = _mm256_and_si256(v, Splat(0x0F));
  // Bit 4 of each byte, moved to its top bit, picks the row.
  const __m256i small =
      _mm256_blendv_epi8(_mm256_shuffle_epi8(Row(0), lowNibbles),
                         _mm256_shuffle_epi8(Row(16), lowNibbles), _mm256_slli_epi16(v, 3));
  const __m256i letter = _mm256_xor_si256(small, _mm256_and_si256(v, Splat(0x20)));
  __m256i upperHalf = Splat(kNonLetter);
  upperHalf = _mm256_blendv_epi8(upperHalf, Splat(kSmallYo), _mm256_cmpeq_epi8(v, Splat(0xA3)));
  upperHalf = _mm256_blendv_epi8(upperHalf, Splat(kCapitalYo), _mm256_cmpeq_epi8(v, Splat(0xB3)));
  const __m256i fromC0 = _mm256_cmpeq_epi8(_mm256_max_epu8(v, Splat(0xC0)), v);
  upperHalf = _mm256_blendv_epi8(upperHalf, letter, fromC0);
  // ASCII stays as it is.
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), _mm256_blendv_epi8(v, upperHalf, v));
}
#endif

}  // namespace

bool Koi8rFastPathRunnable() {
#ifdef __x86_64__
  return __builtin_cpu_supports("avx2") != 0;
#else
  return false;
#endif
}

void DecodeKoi8r(const unsigned char* bytes, std::size_t size, char* out, bool fastPath) {
  std::size_t at = 0;
#ifdef __x86_64__
  if (fastPath && Koi8rFastPathRunnable()) {
    for (; size - at >= kWindow; at += kWindow) DecodeWindow(bytes + at, out + at);
  }
#endif
  for (; at < size; ++at) out[at] = static_cast<char>(Cp1251FromKoi8r(bytes[at]));
}
