#pragma once

#include <array>
#include <cstdint>

// Moving DOS Cyrillic (CP866) letters to Windows-1251, and telling letters from separators: the
// plain reading of both rules, as 256-entry tables built at compile time. The reader's kernels
// (TextChunk.cpp) classify 64 bytes at a time and are tested against these tables.

namespace char_class_detail {

constexpr std::array<unsigned char, 256> MakeRecodeTable() {
  std::array<unsigned char, 256> table{};
  for (int code = 0; code < 256; ++code) {
    int result = code;
    if (code >= 128 && code <= 175) {
      result = code + 64;  // А..Я, а..п
    } else if (code >= 224 && code <= 239) {
      result = code + 16;  // р..я
    } else if (code == 240) {
      result = 168;  // Ё
    } else if (code == 241) {
      result = 184;  // ё
    }
    table[code] = static_cast<unsigned char>(result);
  }
  return table;
}

constexpr std::array<bool, 256> MakeWordCharTable() {
  std::array<bool, 256> table{};
  for (int code = 0; code < 256; ++code) {
    table[code] = (code >= 65 && code <= 90) || (code >= 97 && code <= 122) ||
                  (code >= 128 && code <= 175) || code == 168 || code == 184 || code >= 192;
  }
  return table;
}

inline constexpr std::array<unsigned char, 256> kRecode = MakeRecodeTable();
inline constexpr std::array<bool, 256> kWordChar = MakeWordCharTable();

}  // namespace char_class_detail

// No letter: a hyphen ends a word, except as the last character of its line, where it joins the
// word to the next line (the word reader's rule).
inline constexpr unsigned char kHyphen = 45;

// The Windows-1251 code of an input byte read as DOS Cyrillic; non-letters pass unchanged.
constexpr unsigned char RecodeChar(unsigned char code) {
  return char_class_detail::kRecode[code];
}

// Whether an input byte is a DOS Cyrillic letter: one that recoding moves.
constexpr bool IsDosLetter(unsigned char code) {
  return RecodeChar(code) != code;
}

// Whether a recoded code can be part of a word. The hyphen is not.
constexpr bool IsWordChar(unsigned char code) {
  return char_class_detail::kWordChar[code];
}
