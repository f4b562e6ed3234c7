#include "words/TextEncoding.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>

#include "words/Utf8.h"

namespace {

// The byte order mark some editors put at the start of UTF-8 text.
constexpr char32_t kByteOrderMark = 0xFEFF;

bool IsModernCyrillicLetter(char32_t c) {
  return (c >= 0x0400 && c <= 0x045F) || c == 0x0490 || c == 0x0491;
}

// Signs and letters a Russian text in UTF-8 may hold beside its own letters: those of Latin-1
// (no-break space, « », °, §, ©, ±, ·, ×, é), the stress accents, the general punctuation
// (dashes, quotation marks, …, ‰), the euro and rouble signs, № and ™.
bool IsCommonSign(char32_t c) {
  return (c >= 0x00A0 && c <= 0x00FF) || c == 0x0300 || c == 0x0301 ||
         (c >= 0x2000 && c <= 0x206F) || c == 0x20AC || c == 0x20BD || c == 0x2116 || c == 0x2122;
}

// Box-drawing characters and blocks: tables, counted neither way.
bool IsBoxDrawing(char32_t c) {
  return c >= 0x2500 && c <= 0x259F;
}

// Fewer letters than this are no sign of UTF-8: two bytes of DOS text, a box-drawing character
// before a letter, are the UTF-8 of one.
constexpr std::int64_t kLeastUtf8Letters = 2;

// The UTF-8 of а..п is D0 B0..D0 BF, in DOS a box-drawing character twice: "╨│╨│" is the
// UTF-8 of "гг". Every other Cyrillic letter ends in a byte that is a DOS letter.
bool BoxDrawingInDos(char32_t letter) {
  return letter >= 0x0430 && letter <= 0x043F;
}

bool LooksLikeUtf8(std::string_view start, bool moreFollows) {
  std::int64_t letters = 0;
  std::int64_t signs = 0;
  bool letterNoBoxDrawing = false;
  for (std::size_t i = 0; i < start.size();) {
    const Utf8Sequence sequence = Utf8SequenceAt(start, i);
    if (sequence.length == 0) {
      if (sequence.cut && moreFollows) break;  // the sample ends inside a character
      return false;
    }
    const char32_t c = sequence.code;
    if (c >= 0x80) {
      if (IsModernCyrillicLetter(c)) {
        ++letters;
        letterNoBoxDrawing = letterNoBoxDrawing || !BoxDrawingInDos(c);
      } else if (IsCommonSign(c)) {
        ++signs;
      } else if (!IsBoxDrawing(c) && !(c == kByteOrderMark && i == 0)) {
        return false;
      }
    }
    i += sequence.length;
  }
  return letters >= kLeastUtf8Letters && letterNoBoxDrawing && letters >= signs;
}

// How often the frequent letters stand in their Windows-1251 places to be taken for it.
constexpr std::int64_t kLeastFrequentLetters = 20;
constexpr std::int64_t kTimesDosPlaces = 3;
constexpr std::int64_t kTimesDosLetters = 2;
constexpr std::int64_t kPartOfLastLetters = 4;
// No one letter stands for more than this part of them: a DOS text of one word repeated is not
// taken for Windows-1251 by its letters alone.
constexpr std::int64_t kPartOfOneLetter = 2;

bool LooksLikeWindows1251(std::string_view start) {
  std::array<std::int64_t, 256> counts{};
  for (const char byte : start) ++counts[static_cast<unsigned char>(byte)];
  const auto sum = [&counts](std::initializer_list<int> bytes) {
    std::int64_t total = 0;
    for (const int byte : bytes) total += counts[static_cast<std::size_t>(byte)];
    return total;
  };
  const auto sumRange = [&counts](int first, int last) {
    std::int64_t total = 0;
    for (int byte = first; byte <= last; ++byte) total += counts[static_cast<std::size_t>(byte)];
    return total;
  };
  // о е и н т с
  const std::int64_t inWindowsPlaces = sum({0xEE, 0xE5, 0xE8, 0xED, 0xF2, 0xF1});
  const std::int64_t inDosPlaces = sum({0xAE, 0xA5, 0xA8, 0xAD, 0xE2, 0xE1});
  const std::int64_t dosLetters = sumRange(0x80, 0xAF);  // DOS А..Я а..п
  // Windows-1251 т..я in a word, next to one of а..с (E0..F1). DOS text has no letters in
  // F2..FF, its Є є Ї ї Ў ў and signs stand there.
  std::int64_t lastLettersInWords = 0;
  for (std::size_t i = 0; i < start.size(); ++i) {
    if (static_cast<unsigned char>(start[i]) < 0xF2) continue;
    const auto firstHalf = [&start](std::size_t at) {
      const auto byte = static_cast<unsigned char>(start[at]);
      return byte >= 0xE0 && byte <= 0xF1;
    };
    if ((i > 0 && firstHalf(i - 1)) || (i + 1 < start.size() && firstHalf(i + 1))) {
      ++lastLettersInWords;
    }
  }
  std::int64_t mostOfOne = 0;
  for (const int byte : {0xEE, 0xE5, 0xE8, 0xED, 0xF2, 0xF1}) {
    mostOfOne = std::max(mostOfOne, counts[static_cast<std::size_t>(byte)]);
  }
  return inWindowsPlaces >= kLeastFrequentLetters &&
         inWindowsPlaces >= kTimesDosPlaces * inDosPlaces &&
         inWindowsPlaces >= kTimesDosLetters * dosLetters &&
         lastLettersInWords * kPartOfLastLetters >= inWindowsPlaces &&
         mostOfOne * kPartOfOneLetter <= inWindowsPlaces;
}

}  // namespace

TextEncoding TextEncodingOf(std::string_view start, bool moreFollows) {
  if (LooksLikeUtf8(start, moreFollows)) return TextEncoding::kUtf8;
  if (LooksLikeWindows1251(start)) return TextEncoding::kWindows1251;
  return TextEncoding::kDos;
}

std::string_view TextEncodingName(TextEncoding encoding) {
  switch (encoding) {
    case TextEncoding::kKoi8r:
      return "KOI8-R";
    case TextEncoding::kWindows1251:
      return "Windows-1251";
    case TextEncoding::kUtf8:
      return "UTF-8";
    case TextEncoding::kUtf16Le:
      return "UTF-16LE";
    case TextEncoding::kUtf16Be:
      return "UTF-16BE";
    case TextEncoding::kDos:
      break;
  }
  return "DOS (CP866)";
}
