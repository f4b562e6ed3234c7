#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "words/TextKind.h"

// The ways of classifying a full chunk: byte by byte through the plain tables of CharClass.h,
// 16 bytes at a time with SSE2 (every x86-64 processor), 32 at a time with AVX2.
enum class ChunkKernel { kTables, kSse2, kAvx2 };

// The kernels this processor can run, plainest first.
std::vector<ChunkKernel> RunnableKernels();

// Up to 64 bytes of text classified at once, as bit masks (bit i for byte i): which bytes are
// letters, which are hyphens or line-end bytes (CR, LF), and every letter as Windows-1251 in
// lower case. DOS text is recoded on the way; text of any other kind is Windows-1251 already,
// and only its own letters count (CharClass.h). Full chunks go through the fastest kernel the
// processor runs, chosen when the chunk is made; a shorter last piece of a block through the
// plain tables, which every kernel must agree with.
struct TextChunk {
  static constexpr std::size_t kSize = 64;
  // Room after the last byte, so 16-byte copies of a letter run may run past it.
  static constexpr std::size_t kSlack = 16;

  std::uint64_t letters = 0;                 // bit i: byte i is a letter
  std::uint64_t hyphens = 0;                 // bit i: byte i is a hyphen
  std::uint64_t carriageReturns = 0;         // bit i: byte i is a CR
  std::uint64_t lineFeeds = 0;               // bit i: byte i is an LF
  std::array<char, kSize + kSlack> lower{};  // byte i in lower case, where a letter
  ChunkKernel kernel = RunnableKernels().back();
  TextKind kind = TextKind::kDos;

  // Classifies bytes[0..count), count <= kSize; bits from count on stay clear.
  void Classify(const unsigned char* bytes, std::size_t count);
};
