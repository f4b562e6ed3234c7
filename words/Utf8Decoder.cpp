#include "words/Utf8Decoder.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

#include "words/CharClass.h"
#include "words/Utf8.h"

#ifdef __x86_64__
#include <immintrin.h>
#endif

namespace {

constexpr std::array<unsigned char, 3> kByteOrderMark = {0xEF, 0xBB, 0xBF};

// The character, or the one bad byte, at text[at] when it is settled: a sequence cut by the end
// of the text so far is not, unless the text has ended. Writes it and returns its length, or
// returns 0 for a cut sequence.
std::size_t DecodeOne(std::string_view text, std::size_t at, bool textEnded, char*& out) {
  const Utf8Sequence sequence = Utf8SequenceAt(text, at);
  if (sequence.length != 0) {
    *out++ = static_cast<char>(Cp1251LetterOf(sequence.code));
    return sequence.length;
  }
  if (sequence.cut && !textEnded) return 0;
  *out++ = static_cast<char>(kNonLetter);
  return 1;
}

#ifdef __x86_64__
constexpr std::size_t kWindow = 32;

// For each pattern of lead bytes among 8 (bit i: byte i is one), the positions of the other
// bytes in order, which a shuffle moves together; and how many there are.
struct Compaction {
  std::array<std::array<unsigned char, 8>, 256> keep{};
  std::array<unsigned char, 256> kept{};
};

constexpr Compaction MakeCompaction() {
  Compaction compaction;
  for (int leads = 0; leads < 256; ++leads) {
    int count = 0;
    compaction.keep[leads].fill(0x80);  // a shuffle writes 0 there
    for (int at = 0; at < 8; ++at) {
      if ((leads & (1 << at)) == 0)
        compaction.keep[leads][count++] = static_cast<unsigned char>(at);
    }
    compaction.kept[leads] = static_cast<unsigned char>(count);
  }
  return compaction;
}

constexpr Compaction kCompaction = MakeCompaction();

[[gnu::target("avx2")]] __m256i Splat(int byte) {
  return _mm256_set1_epi8(static_cast<char>(byte));
}

// The Windows-1251 byte of each character of a window, at its second byte; x is the character
// less U+0400, the low six bits of that byte and one more bit for the lead D1.
[[gnu::target("avx2")]] __m256i CyrillicLetters(__m256i x) {
  // U+0410..U+044F are А..я, 192..255; U+0401 is Ё and U+0451 ё; the rest no letters.
  const __m256i inAlphabet = _mm256_cmpeq_epi8(
      _mm256_subs_epu8(_mm256_sub_epi8(x, Splat(0x10)), Splat(0x3F)), _mm256_setzero_si256());
  __m256i letters =
      _mm256_blendv_epi8(Splat(kNonLetter), _mm256_add_epi8(x, Splat(0xB0)), inAlphabet);
  letters = _mm256_blendv_epi8(letters, Splat(kCapitalYo), _mm256_cmpeq_epi8(x, Splat(0x01)));
  return _mm256_blendv_epi8(letters, Splat(kSmallYo), _mm256_cmpeq_epi8(x, Splat(0x51)));
}

// Writes the bytes of a 16-byte lane that are no lead bytes, 8 at a time.
[[gnu::target("avx2")]] void WriteWithoutLeads(__m128i lane, std::uint32_t leads, char*& out) {
  for (int half = 0; half < 2; ++half) {
    const std::uint32_t pattern = (leads >> (8 * half)) & 0xFF;
    const __m128i keep = _mm_add_epi8(
        _mm_loadl_epi64(reinterpret_cast<const __m128i*>(kCompaction.keep[pattern].data())),
        _mm_set1_epi8(static_cast<char>(8 * half)));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_shuffle_epi8(lane, keep));
    out += kCompaction.kept[pattern];
  }
}

// Decodes a window of 32 bytes that starts a character when it holds only ASCII and the
// letters D0 xx and D1 xx (a lead byte at its end waits for the next window); returns how many
// bytes it took, or 0, writing nothing, when the window holds anything else.
[[gnu::target("avx2")]] std::size_t DecodeWindow(const unsigned char* in, char*& out) {
  const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in));
  const __m256i lead = _mm256_cmpeq_epi8(_mm256_and_si256(v, Splat(0xFE)), Splat(0xD0));
  // Continuation bytes 80..BF, as signed bytes the ones below C0.
  const __m256i continuation = _mm256_cmpgt_epi8(Splat(0xC0), v);
  const auto leads = static_cast<std::uint32_t>(_mm256_movemask_epi8(lead));
  const auto continuations = static_cast<std::uint32_t>(_mm256_movemask_epi8(continuation));
  const auto nonAscii = static_cast<std::uint32_t>(_mm256_movemask_epi8(v));
  // Every continuation byte follows a lead and every lead is followed by one, but the last.
  if ((nonAscii & ~(leads | continuations)) != 0 || continuations != (leads << 1)) return 0;
  // Each byte's previous one, across the two lanes.
  const __m256i before = _mm256_alignr_epi8(v, _mm256_permute2x128_si256(v, v, 0x08), 15);
  const __m256i x =
      _mm256_or_si256(_mm256_and_si256(v, Splat(0x3F)),
                      _mm256_and_si256(_mm256_cmpeq_epi8(before, Splat(0xD1)), Splat(0x40)));
  // ASCII bytes stay as they are.
  const __m256i decoded = _mm256_blendv_epi8(v, CyrillicLetters(x), v);
  WriteWithoutLeads(_mm256_castsi256_si128(decoded), leads, out);
  WriteWithoutLeads(_mm256_extracti128_si256(decoded, 1), leads >> 16, out);
  return (leads >> 31) != 0 ? kWindow - 1 : kWindow;
}
#endif

}  // namespace

bool Utf8Decoder::FastPathRunnable() {
#ifdef __x86_64__
  return __builtin_cpu_supports("avx2") != 0;
#else
  return false;
#endif
}

std::size_t Utf8Decoder::Decode(const unsigned char* bytes, std::size_t size, char* out) {
  char* const first = out;
  // The start of the text and a character cut by the last block are settled a byte at a time.
  std::size_t at = 0;
  while (at < size && (atStart_ || carriedCount_ > 0)) {
    carried_[carriedCount_++] = bytes[at++];
    SettleCarried(out, false);
  }
  if (carriedCount_ == 0) DecodeFrom(bytes, at, size, out);
  return static_cast<std::size_t>(out - first);
}

std::size_t Utf8Decoder::Finish(char* out) {
  char* const first = out;
  SettleCarried(out, true);
  return static_cast<std::size_t>(out - first);
}

void Utf8Decoder::SettleCarried(char*& out, bool textEnded) {
  if (atStart_) {
    const bool markSoFar =
        std::equal(carried_.begin(), carried_.begin() + static_cast<std::ptrdiff_t>(carriedCount_),
                   kByteOrderMark.begin());
    if (markSoFar && carriedCount_ < kByteOrderMark.size() && !textEnded) return;
    atStart_ = false;
    if (markSoFar && carriedCount_ == kByteOrderMark.size()) {
      carriedCount_ = 0;
      return;
    }
  }
  const std::string_view text(reinterpret_cast<const char*>(carried_.data()), carriedCount_);
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t length = DecodeOne(text, at, textEnded, out);
    if (length == 0) break;
    at += length;
  }
  std::copy(carried_.begin() + static_cast<std::ptrdiff_t>(at),
            carried_.begin() + static_cast<std::ptrdiff_t>(carriedCount_), carried_.begin());
  carriedCount_ -= at;
}

void Utf8Decoder::DecodeFrom(const unsigned char* bytes, std::size_t at, std::size_t size,
                             char*& out) {
  const std::string_view text(reinterpret_cast<const char*>(bytes), size);
  while (at < size) {
#ifdef __x86_64__
    if (fastPath_ && size - at >= kWindow) {
      if (const std::size_t taken = DecodeWindow(bytes + at, out); taken != 0) {
        at += taken;
        continue;
      }
    }
    // The plain reading through a window that the fast one could not take.
    const std::size_t end = std::min(size, at + kWindow);
#else
    const std::size_t end = size;
#endif
    while (at < end) {
      const std::size_t length = DecodeOne(text, at, false, out);
      if (length == 0) {
        // Cut by the block's end: finished with the next block.
        std::copy(bytes + at, bytes + size, carried_.begin());
        carriedCount_ = size - at;
        return;
      }
      at += length;
    }
  }
}
