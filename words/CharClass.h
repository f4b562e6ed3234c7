#pragma once

#include <array>
#include <cstdint>

// The letters of every encoding the program reads, as Windows-1251 codes: DOS Cyrillic (CP866)
// letters moved to Windows-1251 and the letters of DOS text told from separators; and, for
// every other encoding, which of its characters are letters and the Windows-1251 byte each
// becomes. The plain reading of these rules, as tables built at compile time; the reader's
// kernels (TextChunk.cpp) and the decoders' fast paths are tested against them.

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

// KOI8-R's small letters, bytes C0..DF, as Windows-1251 codes: ю а б ц д е ф г х и й к л м н о п
// я р с т у ж в ь ы з ш э щ ч ъ. Its capitals E0..FF stand in the same order.
inline constexpr std::array<unsigned char, 32> kKoi8rSmallLetters = {
    0xFE, 0xE0, 0xE1, 0xF6, 0xE4, 0xE5, 0xF4, 0xE3, 0xF5, 0xE8, 0xE9, 0xEA, 0xEB, 0xEC, 0xED, 0xEE,
    0xEF, 0xFF, 0xF0, 0xF1, 0xF2, 0xF3, 0xE6, 0xE2, 0xFC, 0xFB, 0xE7, 0xF8, 0xFD, 0xF9, 0xF7, 0xFA,
};

}  // namespace char_class_detail

// Text that is not DOS becomes Windows-1251 before it is read, one byte for every character.
// Its letters are exactly those the program has always counted: Latin A..Z a..z, Cyrillic А..я,
// Ё and ё. Every other character, and every byte that is no character at all, becomes this one
// non-letter: the code Windows-1251 leaves undefined, so it stands for nothing a text could hold.
inline constexpr unsigned char kNonLetter = 0x98;
inline constexpr unsigned char kCapitalYo = 168;  // Ё in Windows-1251
inline constexpr unsigned char kSmallYo = 184;    // ё in Windows-1251

// Whether a Windows-1251 code is a letter of text that is not DOS. Its other codes of the upper
// half (quotation marks, dashes, the no-break space, №, Ђ, Ў, ...) are not.
constexpr bool IsCp1251Letter(unsigned char code) {
  return (code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z') || code == kCapitalYo ||
         code == kSmallYo || code >= 192;
}

// The Windows-1251 byte of a Unicode character: its letter, the ASCII character itself, or
// kNonLetter.
constexpr unsigned char Cp1251LetterOf(char32_t c) {
  if (c < 0x80) return static_cast<unsigned char>(c);
  if (c >= 0x0410 && c <= 0x044F) return static_cast<unsigned char>(c - 0x0410 + 192);
  if (c == 0x0401) return kCapitalYo;
  if (c == 0x0451) return kSmallYo;
  return kNonLetter;
}

namespace char_class_detail {

constexpr std::array<unsigned char, 256> MakeKoi8rTable() {
  std::array<unsigned char, 256> table{};
  for (int byte = 0; byte < 256; ++byte) {
    unsigned char code = kNonLetter;
    if (byte < 0x80) {
      code = static_cast<unsigned char>(byte);
    } else if (byte >= 0xC0 && byte <= 0xDF) {
      code = kKoi8rSmallLetters[byte - 0xC0];
    } else if (byte >= 0xE0) {
      code = static_cast<unsigned char>(kKoi8rSmallLetters[byte - 0xE0] - 32);
    } else if (byte == 0xA3) {
      code = kSmallYo;
    } else if (byte == 0xB3) {
      code = kCapitalYo;
    }
    table[byte] = code;
  }
  return table;
}

inline constexpr std::array<unsigned char, 256> kFromKoi8r = MakeKoi8rTable();

}  // namespace char_class_detail

// The Windows-1251 byte of a KOI8-R byte: its letter, the ASCII character itself, or kNonLetter
// for the box-drawing characters and signs of its upper half.
constexpr unsigned char Cp1251FromKoi8r(unsigned char byte) {
  return char_class_detail::kFromKoi8r[byte];
}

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

// Whether a recoded code of DOS text can be part of a word. The hyphen is not.
constexpr bool IsWordChar(unsigned char code) {
  return char_class_detail::kWordChar[code];
}
