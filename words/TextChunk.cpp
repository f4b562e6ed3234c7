#include "words/TextChunk.h"

#include <algorithm>

#include "words/CharClass.h"
#include "words/LetterCase.h"
#include "words/LineRule.h"

#ifdef __x86_64__
#include <immintrin.h>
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

// The masks of a chunk, kept apart from its letters while they are built: the compiler cannot
// keep fields in registers across the stores of the letters, which may alias anything.
struct Masks {
  std::uint64_t letters = 0, hyphens = 0, carriageReturns = 0, lineFeeds = 0;
};

Masks ClassifyByTables(const unsigned char* bytes, std::size_t count, char* lower) {
  Masks masks;
  for (std::size_t i = 0; i < count; ++i) {
    const unsigned char byte = bytes[i];
    lower[i] = static_cast<char>(kLowerLetter[byte]);
    masks.letters |= std::uint64_t{kLowerLetter[byte] != 0} << i;
    masks.hyphens |= std::uint64_t{byte == kHyphen} << i;
    masks.carriageReturns |= std::uint64_t{byte == kCarriageReturn} << i;
    masks.lineFeeds |= std::uint64_t{byte == kLineFeed} << i;
  }
  return masks;
}

// The byte ranges that the kernels turn into letters in lower case with one addition each:
// A-Z +32, DOS А-Я +96, DOS а-п +64, 192-223 +32, DOS р-я +16; and DOS Ё and ё, which both become
// ё (184). Non-letters may come out as anything, since only letters are read back.
struct Shift {
  int first, last, amount;
};
constexpr Shift kRangeShifts[] = {
    {'A', 'Z', 32}, {128, 159, 96}, {160, 175, 64}, {192, 223, 32}, {224, 239, 16}};
constexpr Shift kShiftsOfTheirOwn[] = {{240, 240, 184 - 240 + 256}, {241, 241, 184 - 241 + 256}};

// The same additions by the high nibble of a byte, where every letter with the same high nibble
// takes the same one, except those with shifts of their own.
constexpr bool HasShiftOfItsOwn(int byte) {
  return std::ranges::any_of(kShiftsOfTheirOwn,
                             [byte](const Shift& shift) { return byte == shift.first; });
}

constexpr std::array<char, 16> MakeShiftByHighNibble() {
  std::array<char, 16> shifts{};
  std::array<bool, 16> found{};
  for (int byte = 0; byte < 256; ++byte) {
    if (kLowerLetter[byte] == 0 || HasShiftOfItsOwn(byte)) continue;
    const auto shift = static_cast<char>((kLowerLetter[byte] - byte + 256) % 256);
    // Two letters of one nibble that need different additions would make this no constant.
    if (found[byte >> 4] && shifts[byte >> 4] != shift) throw "letters of one nibble differ";
    shifts[byte >> 4] = shift;
    found[byte >> 4] = true;
  }
  return shifts;
}

constexpr std::array<char, 16> kShiftByHighNibble = MakeShiftByHighNibble();

#ifdef __x86_64__
// Letters once recoded: Latin letters (either case, tested with the case bit set), DOS А..п
// (128-175), 184, and 192-255.

__m128i Splat16(int byte) {
  return _mm_set1_epi8(static_cast<char>(byte));
}

// Whether each byte lies in first..last, as unsigned bytes.
__m128i InRange16(__m128i bytes, int first, int last) {
  const __m128i over = _mm_subs_epu8(_mm_sub_epi8(bytes, Splat16(first)), Splat16(last - first));
  return _mm_cmpeq_epi8(over, _mm_setzero_si128());
}

// The shift's amount where a byte is in its range, else 0.
__m128i Shifted16(__m128i bytes, const Shift& shift) {
  return _mm_and_si128(InRange16(bytes, shift.first, shift.last), Splat16(shift.amount));
}

Masks ClassifySse2(const unsigned char* bytes, char* lower) {
  Masks masks;
  for (int offset = 0; offset < static_cast<int>(TextChunk::kSize); offset += 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + offset));
    const auto bits = [offset](__m128i mask) {
      return std::uint64_t{static_cast<std::uint16_t>(_mm_movemask_epi8(mask))} << offset;
    };
    const __m128i letter = _mm_or_si128(
        _mm_or_si128(InRange16(_mm_or_si128(v, Splat16(0x20)), 'a', 'z'), InRange16(v, 128, 175)),
        _mm_or_si128(_mm_cmpeq_epi8(v, Splat16(184)), InRange16(v, 192, 255)));
    masks.letters |= bits(letter);
    masks.hyphens |= bits(_mm_cmpeq_epi8(v, Splat16(kHyphen)));
    masks.carriageReturns |= bits(_mm_cmpeq_epi8(v, Splat16(kCarriageReturn)));
    masks.lineFeeds |= bits(_mm_cmpeq_epi8(v, Splat16(kLineFeed)));
    __m128i delta = _mm_setzero_si128();
    for (const Shift& shift : kRangeShifts) delta = _mm_or_si128(delta, Shifted16(v, shift));
    for (const Shift& shift : kShiftsOfTheirOwn) delta = _mm_or_si128(delta, Shifted16(v, shift));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(lower + offset), _mm_add_epi8(v, delta));
  }
  return masks;
}

[[gnu::target("avx2")]] __m256i Splat32(int byte) {
  return _mm256_set1_epi8(static_cast<char>(byte));
}

[[gnu::target("avx2")]] __m256i InRange32(__m256i bytes, int first, int last) {
  const __m256i over =
      _mm256_subs_epu8(_mm256_sub_epi8(bytes, Splat32(first)), Splat32(last - first));
  return _mm256_cmpeq_epi8(over, _mm256_setzero_si256());
}

// Lambdas do not take a function's target, so the AVX2 kernel's helpers are functions.
[[gnu::target("avx2")]] std::uint64_t Bits32(__m256i mask, int offset) {
  return std::uint64_t{static_cast<std::uint32_t>(_mm256_movemask_epi8(mask))} << offset;
}

[[gnu::target("avx2")]] Masks ClassifyAvx2(const unsigned char* bytes, char* lower) {
  Masks masks;
  const __m256i nibbleShifts = _mm256_broadcastsi128_si256(
      _mm_loadu_si128(reinterpret_cast<const __m128i*>(kShiftByHighNibble.data())));
  for (int offset = 0; offset < static_cast<int>(TextChunk::kSize); offset += 32) {
    const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes + offset));
    const __m256i letter = _mm256_or_si256(
        _mm256_or_si256(InRange32(_mm256_or_si256(v, Splat32(0x20)), 'a', 'z'),
                        InRange32(v, 128, 175)),
        _mm256_or_si256(_mm256_cmpeq_epi8(v, Splat32(184)), InRange32(v, 192, 255)));
    masks.letters |= Bits32(letter, offset);
    masks.hyphens |= Bits32(_mm256_cmpeq_epi8(v, Splat32(kHyphen)), offset);
    masks.carriageReturns |= Bits32(_mm256_cmpeq_epi8(v, Splat32(kCarriageReturn)), offset);
    masks.lineFeeds |= Bits32(_mm256_cmpeq_epi8(v, Splat32(kLineFeed)), offset);
    // The shift of a letter by its high nibble, looked up 32 at a time, and the two that differ.
    const __m256i highNibbles = _mm256_and_si256(_mm256_srli_epi16(v, 4), Splat32(0x0F));
    __m256i delta = _mm256_shuffle_epi8(nibbleShifts, highNibbles);
    for (const Shift& shift : kShiftsOfTheirOwn) {
      delta = _mm256_blendv_epi8(delta, Splat32(shift.amount),
                                 _mm256_cmpeq_epi8(v, Splat32(shift.first)));
    }
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(lower + offset), _mm256_add_epi8(v, delta));
  }
  return masks;
}
#endif

}  // namespace

std::vector<ChunkKernel> RunnableKernels() {
  std::vector<ChunkKernel> kernels{ChunkKernel::kTables};
#ifdef __x86_64__
  kernels.push_back(ChunkKernel::kSse2);
  if (__builtin_cpu_supports("avx2")) kernels.push_back(ChunkKernel::kAvx2);
#endif
  return kernels;
}

void TextChunk::Classify(const unsigned char* bytes, std::size_t count) {
#ifdef __x86_64__
  const Masks masks = count != kSize                 ? ClassifyByTables(bytes, count, lower.data())
                      : kernel == ChunkKernel::kAvx2 ? ClassifyAvx2(bytes, lower.data())
                      : kernel == ChunkKernel::kSse2 ? ClassifySse2(bytes, lower.data())
                                                     : ClassifyByTables(bytes, count, lower.data());
#else
  const Masks masks = ClassifyByTables(bytes, count, lower.data());
#endif
  letters = masks.letters;
  hyphens = masks.hyphens;
  carriageReturns = masks.carriageReturns;
  lineFeeds = masks.lineFeeds;
}
