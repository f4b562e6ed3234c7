#pragma once

#include <cstddef>
#include <cstdint>

// Small operations on the 64-bit masks that stand for the bytes of a chunk, bit i for byte i.

// The lowest `count` bits, count 0..64.
constexpr std::uint64_t LowBits(std::size_t count) {
  return count >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << count) - 1;
}

constexpr bool BitAt(std::uint64_t bits, std::size_t at) {
  return ((bits >> at) & 1) != 0;
}

// The set bits, counted in a few instructions: std::popcount becomes a library call where the
// processor is not known to have an instruction for it.
constexpr int CountBits(std::uint64_t bits) {
  bits -= (bits >> 1) & 0x5555555555555555ULL;
  bits = (bits & 0x3333333333333333ULL) + ((bits >> 2) & 0x3333333333333333ULL);
  bits = (bits + (bits >> 4)) & 0x0F0F0F0F0F0F0F0FULL;
  return static_cast<int>((bits * 0x0101010101010101ULL) >> 56);
}
