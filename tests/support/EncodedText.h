#pragma once

#include <array>
#include <string>
#include <string_view>

#include "tests/support/DosText.h"
#include "words/Cp1251.h"
#include "words/TextEncoding.h"
#include "words/Utf8.h"

// A text written in UTF-8 in a test, in every encoding the program reads, with whole code pages
// of their own (KOI8-R's from iconv), so that the program's tables are checked against them. A
// character the encoding does not have becomes '?'.

namespace encoded_text_detail {

// KOI8-R bytes 0x80..0xFF.
inline constexpr std::array<char16_t, 128> kKoi8rUpperHalf = {
    0x2500, 0x2502, 0x250C, 0x2510, 0x2514, 0x2518, 0x251C, 0x2524, 0x252C, 0x2534, 0x253C, 0x2580,
    0x2584, 0x2588, 0x258C, 0x2590, 0x2591, 0x2592, 0x2593, 0x2320, 0x25A0, 0x2219, 0x221A, 0x2248,
    0x2264, 0x2265, 0x00A0, 0x2321, 0x00B0, 0x00B2, 0x00B7, 0x00F7, 0x2550, 0x2551, 0x2552, 0x0451,
    0x2553, 0x2554, 0x2555, 0x2556, 0x2557, 0x2558, 0x2559, 0x255A, 0x255B, 0x255C, 0x255D, 0x255E,
    0x255F, 0x2560, 0x2561, 0x0401, 0x2562, 0x2563, 0x2564, 0x2565, 0x2566, 0x2567, 0x2568, 0x2569,
    0x256A, 0x256B, 0x256C, 0x00A9, 0x044E, 0x0430, 0x0431, 0x0446, 0x0434, 0x0435, 0x0444, 0x0433,
    0x0445, 0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F, 0x044F, 0x0440, 0x0441,
    0x0442, 0x0443, 0x0436, 0x0432, 0x044C, 0x044B, 0x0437, 0x0448, 0x044D, 0x0449, 0x0447, 0x044A,
    0x042E, 0x0410, 0x0411, 0x0426, 0x0414, 0x0415, 0x0424, 0x0413, 0x0425, 0x0418, 0x0419, 0x041A,
    0x041B, 0x041C, 0x041D, 0x041E, 0x041F, 0x042F, 0x0420, 0x0421, 0x0422, 0x0423, 0x0416, 0x0412,
    0x042C, 0x042B, 0x0417, 0x0428, 0x042D, 0x0429, 0x0427, 0x042A,
};

inline void AppendUtf16(std::string& out, char16_t unit, bool bigEndian) {
  const auto high = static_cast<char>(unit >> 8);
  const auto low = static_cast<char>(unit & 0xFF);
  out += bigEndian ? high : low;
  out += bigEndian ? low : high;
}

}  // namespace encoded_text_detail

// The Unicode character of a KOI8-R byte.
inline char32_t UnicodeOfKoi8r(unsigned char byte) {
  return byte < 0x80 ? byte : encoded_text_detail::kKoi8rUpperHalf[byte - 0x80];
}

inline std::string Koi8rFromUtf8(std::string_view utf8) {
  std::string koi8r;
  for (std::size_t i = 0; i < utf8.size();) {
    const Utf8Sequence sequence = Utf8SequenceAt(utf8, i);
    i += sequence.length == 0 ? 1 : sequence.length;
    char byte = '?';
    for (int code = 0; code < 256 && sequence.length != 0; ++code) {
      if (UnicodeOfKoi8r(static_cast<unsigned char>(code)) == sequence.code) {
        byte = static_cast<char>(code);
        break;
      }
    }
    koi8r += byte;
  }
  return koi8r;
}

// UTF-16 of UTF-8 text, characters beyond the Basic Multilingual Plane as surrogate pairs.
inline std::string Utf16FromUtf8(std::string_view utf8, bool bigEndian, bool byteOrderMark) {
  std::string utf16;
  if (byteOrderMark) encoded_text_detail::AppendUtf16(utf16, 0xFEFF, bigEndian);
  for (std::size_t i = 0; i < utf8.size();) {
    const Utf8Sequence sequence = Utf8SequenceAt(utf8, i);
    i += sequence.length == 0 ? 1 : sequence.length;
    const char32_t c = sequence.length == 0 ? U'?' : sequence.code;
    if (c >= 0x10000) {
      encoded_text_detail::AppendUtf16(utf16, static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)),
                                       bigEndian);
      encoded_text_detail::AppendUtf16(utf16, static_cast<char16_t>(0xDC00 + (c & 0x3FF)),
                                       bigEndian);
    } else {
      encoded_text_detail::AppendUtf16(utf16, static_cast<char16_t>(c), bigEndian);
    }
  }
  return utf16;
}

// The text in an encoding; UTF-16 with its byte order mark.
inline std::string EncodedText(std::string_view utf8, TextEncoding encoding) {
  switch (encoding) {
    case TextEncoding::kDos:
      return DosFromUtf8(utf8);
    case TextEncoding::kKoi8r:
      return Koi8rFromUtf8(utf8);
    case TextEncoding::kWindows1251:
      return Cp1251FromUtf8(utf8);
    case TextEncoding::kUtf16Le:
      return Utf16FromUtf8(utf8, false, true);
    case TextEncoding::kUtf16Be:
      return Utf16FromUtf8(utf8, true, true);
    case TextEncoding::kUtf8:
      break;
  }
  return std::string(utf8);
}

inline constexpr std::array<TextEncoding, 6> kEveryEncoding = {
    TextEncoding::kDos,  TextEncoding::kKoi8r,   TextEncoding::kWindows1251,
    TextEncoding::kUtf8, TextEncoding::kUtf16Le, TextEncoding::kUtf16Be,
};
