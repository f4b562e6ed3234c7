#include "words/TextChunk.h"

#include <algorithm>

#include "words/CharClass.h"
#include "words/LetterCase.h"
#include "words/LineRule.h"

#ifdef __x86_64__
#include <immintrin.h>
#endif

namespace {

// For every input byte of a kind of text: its letter in Windows-1251 lower case, or 0 when it is
// no letter.
constexpr std::array<unsigned char, 256> MakeLowerLetterTable(TextKind kind) {
  std::array<unsigned char, 256> table{};
  for (int byte = 0; byte < 256; ++byte) {
    const auto code = static_cast<unsigned char>(byte);
    if (kind == TextKind::kDos && IsWordChar(RecodeChar(code))) {
      table[byte] = kToLower[RecodeChar(code)];
    } else if (kind == TextKind::kWindows1251 && IsCp1251Letter(code)) {
      table[byte] = kToLower[code];
    }
  }
  return table;
}

// Bytes first..last, and an addition that turns each into its letter in lower case.
struct Shift {
  int first = 0, last = 0, amount = 0;
};

// How the kernels read one kind of text, all worked out from its table when the program is
// compiled, so that a table the kernels cannot follow does not compile. Below 128 the letters
// are Latin A..Z and a..z, tested as one range with the case bit set; the upper half's letters
// are up to three ranges. Letters become lower case by one addition each: the SSE2 kernel adds
// by runs of bytes, the AVX2 kernel by a byte's high nibble, looked up 32 at a time, except for
// up to two letters with additions of their own. Non-letters may come out as anything, since
// only letters are read back.
struct KernelPlan {
  static constexpr int kMostRanges = 3;
  static constexpr int kMostOwnShifts = 2;
  static constexpr int kMostRuns = 8;

  std::array<unsigned char, 256> lowerLetter{};
  std::array<Shift, kMostRanges> upperLetters{};  // only first..last matter
  int upperLetterRanges = 0;
  std::array<char, 16> shiftByHighNibble{};
  std::array<Shift, kMostOwnShifts> ownShifts{};
  int ownShiftCount = 0;
  std::array<Shift, kMostRuns> runs{};
  int runCount = 0;
};

constexpr int ShiftOf(const std::array<unsigned char, 256>& lower, int byte) {
  return (lower[byte] - byte + 256) % 256;
}

constexpr void PlanLetterRanges(KernelPlan& plan) {
  const auto& lower = plan.lowerLetter;
  for (int byte = 0; byte < 128; ++byte) {
    const bool latin = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z');
    if ((lower[byte] != 0) != latin) throw "letters below 128 other than Latin A..Z, a..z";
  }
  for (int byte = 128; byte < 256;) {
    if (lower[byte] == 0) {
      ++byte;
      continue;
    }
    int last = byte;
    while (last < 255 && lower[last + 1] != 0) ++last;
    if (plan.upperLetterRanges == KernelPlan::kMostRanges) throw "too many ranges of letters";
    plan.upperLetters[plan.upperLetterRanges++] = {byte, last, 0};
    byte = last + 1;
  }
}

// Runs of letters with one addition other than none.
constexpr void PlanRuns(KernelPlan& plan) {
  const auto& lower = plan.lowerLetter;
  for (int byte = 0; byte < 256;) {
    const int shift = ShiftOf(lower, byte);
    if (lower[byte] == 0 || shift == 0) {
      ++byte;
      continue;
    }
    int last = byte;
    while (last < 255 && lower[last + 1] != 0 && ShiftOf(lower, last + 1) == shift) ++last;
    if (plan.runCount == KernelPlan::kMostRuns) throw "too many runs of letters";
    plan.runs[plan.runCount++] = {byte, last, shift};
    byte = last + 1;
  }
}

// Each nibble takes the addition most of its letters need; the others have their own.
constexpr void PlanNibbleShifts(KernelPlan& plan) {
  const auto& lower = plan.lowerLetter;
  for (int nibble = 0; nibble < 16; ++nibble) {
    std::array<int, 256> letters{};
    int common = 0;
    for (int byte = nibble * 16; byte < nibble * 16 + 16; ++byte) {
      if (lower[byte] == 0) continue;
      const int shift = ShiftOf(lower, byte);
      if (++letters[shift] > letters[common]) common = shift;
    }
    plan.shiftByHighNibble[nibble] = static_cast<char>(common);
    for (int byte = nibble * 16; byte < nibble * 16 + 16; ++byte) {
      if (lower[byte] == 0 || ShiftOf(lower, byte) == common) continue;
      if (plan.ownShiftCount == KernelPlan::kMostOwnShifts) throw "too many letters of their own";
      plan.ownShifts[plan.ownShiftCount++] = {byte, byte, ShiftOf(lower, byte)};
    }
  }
}

constexpr KernelPlan MakePlan(TextKind kind) {
  KernelPlan plan;
  plan.lowerLetter = MakeLowerLetterTable(kind);
  PlanLetterRanges(plan);
  PlanRuns(plan);
  PlanNibbleShifts(plan);
  return plan;
}

constexpr KernelPlan kDosPlan = MakePlan(TextKind::kDos);
constexpr KernelPlan kWindows1251Plan = MakePlan(TextKind::kWindows1251);

// The masks of a chunk, kept apart from its letters while they are built: the compiler cannot
// keep fields in registers across the stores of the letters, which may alias anything.
struct Masks {
  std::uint64_t letters = 0, hyphens = 0, carriageReturns = 0, lineFeeds = 0;
};

Masks ClassifyByTables(const KernelPlan& plan, const unsigned char* bytes, std::size_t count,
                       char* lower) {
  Masks masks;
  for (std::size_t i = 0; i < count; ++i) {
    const unsigned char byte = bytes[i];
    lower[i] = static_cast<char>(plan.lowerLetter[byte]);
    masks.letters |= std::uint64_t{plan.lowerLetter[byte] != 0} << i;
    masks.hyphens |= std::uint64_t{byte == kHyphen} << i;
    masks.carriageReturns |= std::uint64_t{byte == kCarriageReturn} << i;
    masks.lineFeeds |= std::uint64_t{byte == kLineFeed} << i;
  }
  return masks;
}

#ifdef __x86_64__

__m128i Splat16(int byte) {
  return _mm_set1_epi8(static_cast<char>(byte));
}

// Whether each byte lies in first..last, as unsigned bytes.
__m128i InRange16(__m128i bytes, int first, int last) {
  if (first == last) return _mm_cmpeq_epi8(bytes, Splat16(first));
  const __m128i over = _mm_subs_epu8(_mm_sub_epi8(bytes, Splat16(first)), Splat16(last - first));
  return _mm_cmpeq_epi8(over, _mm_setzero_si128());
}

// The shift's amount where a byte is in its range, else 0.
__m128i Shifted16(__m128i bytes, const Shift& shift) {
  return _mm_and_si128(InRange16(bytes, shift.first, shift.last), Splat16(shift.amount));
}

template <const KernelPlan& plan>
Masks ClassifySse2(const unsigned char* bytes, char* lower) {
  Masks masks;
  for (int offset = 0; offset < static_cast<int>(TextChunk::kSize); offset += 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + offset));
    const auto bits = [offset](__m128i mask) {
      return std::uint64_t{static_cast<std::uint16_t>(_mm_movemask_epi8(mask))} << offset;
    };
    __m128i letter = InRange16(_mm_or_si128(v, Splat16(0x20)), 'a', 'z');
    for (int i = 0; i < plan.upperLetterRanges; ++i) {
      letter =
          _mm_or_si128(letter, InRange16(v, plan.upperLetters[i].first, plan.upperLetters[i].last));
    }
    masks.letters |= bits(letter);
    masks.hyphens |= bits(_mm_cmpeq_epi8(v, Splat16(kHyphen)));
    masks.carriageReturns |= bits(_mm_cmpeq_epi8(v, Splat16(kCarriageReturn)));
    masks.lineFeeds |= bits(_mm_cmpeq_epi8(v, Splat16(kLineFeed)));
    __m128i delta = _mm_setzero_si128();
    for (int i = 0; i < plan.runCount; ++i) delta = _mm_or_si128(delta, Shifted16(v, plan.runs[i]));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(lower + offset), _mm_add_epi8(v, delta));
  }
  return masks;
}

[[gnu::target("avx2")]] __m256i Splat32(int byte) {
  return _mm256_set1_epi8(static_cast<char>(byte));
}

[[gnu::target("avx2")]] __m256i InRange32(__m256i bytes, int first, int last) {
  if (first == last) return _mm256_cmpeq_epi8(bytes, Splat32(first));
  const __m256i over =
      _mm256_subs_epu8(_mm256_sub_epi8(bytes, Splat32(first)), Splat32(last - first));
  return _mm256_cmpeq_epi8(over, _mm256_setzero_si256());
}

// Lambdas do not take a function's target, so the AVX2 kernel's helpers are functions.
[[gnu::target("avx2")]] std::uint64_t Bits32(__m256i mask, int offset) {
  return std::uint64_t{static_cast<std::uint32_t>(_mm256_movemask_epi8(mask))} << offset;
}

template <const KernelPlan& plan>
[[gnu::target("avx2")]] Masks ClassifyAvx2(const unsigned char* bytes, char* lower) {
  Masks masks;
  const __m256i nibbleShifts = _mm256_broadcastsi128_si256(
      _mm_loadu_si128(reinterpret_cast<const __m128i*>(plan.shiftByHighNibble.data())));
  for (int offset = 0; offset < static_cast<int>(TextChunk::kSize); offset += 32) {
    const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes + offset));
    __m256i letter = InRange32(_mm256_or_si256(v, Splat32(0x20)), 'a', 'z');
    for (int i = 0; i < plan.upperLetterRanges; ++i) {
      letter = _mm256_or_si256(letter,
                               InRange32(v, plan.upperLetters[i].first, plan.upperLetters[i].last));
    }
    masks.letters |= Bits32(letter, offset);
    masks.hyphens |= Bits32(_mm256_cmpeq_epi8(v, Splat32(kHyphen)), offset);
    masks.carriageReturns |= Bits32(_mm256_cmpeq_epi8(v, Splat32(kCarriageReturn)), offset);
    masks.lineFeeds |= Bits32(_mm256_cmpeq_epi8(v, Splat32(kLineFeed)), offset);
    const __m256i highNibbles = _mm256_and_si256(_mm256_srli_epi16(v, 4), Splat32(0x0F));
    __m256i delta = _mm256_shuffle_epi8(nibbleShifts, highNibbles);
    for (int i = 0; i < plan.ownShiftCount; ++i) {
      delta = _mm256_blendv_epi8(delta, Splat32(plan.ownShifts[i].amount),
                                 _mm256_cmpeq_epi8(v, Splat32(plan.ownShifts[i].first)));
    }
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(lower + offset), _mm256_add_epi8(v, delta));
  }
  return masks;
}

template <const KernelPlan& plan>
Masks ClassifyFull(ChunkKernel kernel, const unsigned char* bytes, char* lower) {
  switch (kernel) {
    case ChunkKernel::kAvx2:
      return ClassifyAvx2<plan>(bytes, lower);
    case ChunkKernel::kSse2:
      return ClassifySse2<plan>(bytes, lower);
    case ChunkKernel::kTables:
      break;
  }
  return ClassifyByTables(plan, bytes, TextChunk::kSize, lower);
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
  const bool dos = kind == TextKind::kDos;
#ifdef __x86_64__
  const Masks masks = count != kSize ? ClassifyByTables(dos ? kDosPlan : kWindows1251Plan, bytes,
                                                        count, lower.data())
                      : dos          ? ClassifyFull<kDosPlan>(kernel, bytes, lower.data())
                                     : ClassifyFull<kWindows1251Plan>(kernel, bytes, lower.data());
#else
  const Masks masks =
      ClassifyByTables(dos ? kDosPlan : kWindows1251Plan, bytes, count, lower.data());
#endif
  letters = masks.letters;
  hyphens = masks.hyphens;
  carriageReturns = masks.carriageReturns;
  lineFeeds = masks.lineFeeds;
}
