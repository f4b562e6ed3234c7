#pragma once

#include <array>

// Upper and lower case by the Windows-1251 case pairs: Latin a-z, Cyrillic а-я, and ё.
// Every other code is its own upper and lower case.

namespace letter_case_detail {

constexpr std::array<unsigned char, 256> MakeCaseTable(bool upper) {
  std::array<unsigned char, 256> table{};
  for (int code = 0; code < 256; ++code) table[code] = static_cast<unsigned char>(code);
  const auto pair = [&](int lower, int capital) {
    table[upper ? lower : capital] = static_cast<unsigned char>(upper ? capital : lower);
  };
  for (int lower = 'a'; lower <= 'z'; ++lower) pair(lower, lower - 32);
  for (int lower = 224; lower <= 255; ++lower) pair(lower, lower - 32);
  pair(184, 168);
  return table;
}

}  // namespace letter_case_detail

inline constexpr std::array<unsigned char, 256> kToUpper = letter_case_detail::MakeCaseTable(true);
inline constexpr std::array<unsigned char, 256> kToLower = letter_case_detail::MakeCaseTable(false);
