/*
 * Converts between Windows-1251 bytes and Unicode. ASCII maps to itself, bytes C0..FF map by one
 * offset to U+0410..U+044F, and bytes 80..BF go through kUpperHalf. Converting back inverts the
 * same ranges and table. The UTF-8 functions walk their input through the UTF-8 helpers one
 * character at a time.
 */
#include "words/Cp1251.h"

#include <array>
#include <cstdint>

#include "words/Utf8.h"

namespace {

// Bytes 0x80..0xBF; 0xC0..0xFF run straight through U+0410..U+044F.
constexpr std::array<char16_t, 64> kUpperHalf = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,  //
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,  //
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  //
    0xFFFD, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,  //
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,  //
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,  //
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,  //
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
};

constexpr unsigned char kUnmappable = '?';

// Tries the two ranges first and then searches the 64 table entries, so U+2116 (№), found at index
// 0x39, becomes byte 0xB9.
unsigned char ByteOf(char32_t c) {
  if (c < 0x80) return static_cast<unsigned char>(c);
  if (c >= 0x0410 && c <= 0x044F) return static_cast<unsigned char>(c - 0x0410 + 0xC0);
  for (std::size_t i = 0; i < kUpperHalf.size(); ++i) {
    // The table's U+FFFD stands at index 0x18, the undefined byte 0x98; skipping it makes U+FFFD
    // in input become '?' rather than 0x98.
    if (kUpperHalf[i] == c && c != 0xFFFD) return static_cast<unsigned char>(0x80 + i);
  }
  return kUnmappable;
}

}  // namespace

char32_t Cp1251ToUnicode(unsigned char byte) {
  if (byte < 0x80) return byte;
  // 0xC0 gives U+0410 (А) and 0xFF gives U+044F (я).
  if (byte >= 0xC0) return 0x0410 + (byte - 0xC0);
  return kUpperHalf[byte - 0x80];
}

std::string Cp1251FromUtf8(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    const Utf8Sequence sequence = Utf8SequenceAt(utf8, i);
    // A byte that starts no valid sequence is one unknown character, as in a text being read.
    out += static_cast<char>(sequence.length == 0 ? kUnmappable : ByteOf(sequence.code));
    // Skipping a single byte after an invalid start lets decoding resume at the next possible
    // sequence.
    i += sequence.length == 0 ? 1 : sequence.length;
  }
  return out;
}

std::string Utf8FromCp1251(std::string_view cp1251) {
  std::string out;
  // Letters of the upper half take two UTF-8 bytes each, so twice the size usually suffices;
  // characters like U+2116 take three and may grow the string further.
  out.reserve(cp1251.size() * 2);
  for (const char byte : cp1251) AppendUtf8(out, Cp1251ToUnicode(static_cast<unsigned char>(byte)));
  return out;
}
