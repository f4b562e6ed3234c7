#include "words/TextEncoding.h"

#include <cstddef>
#include <cstdint>

#include "words/SingleByteEncoding.h"
#include "words/Utf8.h"

namespace {

// The byte order mark some editors put at the start of UTF-8 text, and of UTF-16 text.
constexpr char32_t kByteOrderMark = 0xFEFF;

bool IsModernCyrillicLetter(char32_t c) {
  return (c >= 0x0400 && c <= 0x045F) || c == 0x0490 || c == 0x0491;
}

bool IsLetter(char32_t c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= 0x0400 && c <= 0x04FF);
}

// Characters of plain text: ASCII's printable ones and white space, Latin-1, the Cyrillic block,
// the punctuation of print (dashes, quotation marks, bullets, …, ‰, ‹ ›), €, ₽, № and
// ™.
bool IsPlainTextCharacter(char32_t c) {
  return (c >= 0x20 && c < 0x7F) || c == '\t' || c == '\n' || c == '\r' ||
         (c >= 0x00A0 && c <= 0x00FF) || (c >= 0x0400 && c <= 0x04FF) ||
         (c >= 0x2010 && c <= 0x2027) || (c >= 0x2030 && c <= 0x203A) || c == 0x20AC ||
         c == 0x20BD || c == 0x2116 || c == 0x2122;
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
  bool letterNoBoxDrawing = false;
  for (std::size_t i = 0; i < start.size();) {
    const Utf8Sequence sequence = Utf8SequenceAt(start, i);
    if (sequence.length == 0)
      return sequence.cut && moreFollows && letters >= kLeastUtf8Letters &&
             letterNoBoxDrawing;  // the sample ends inside a character
    if (IsModernCyrillicLetter(sequence.code)) {
      ++letters;
      letterNoBoxDrawing = letterNoBoxDrawing || !BoxDrawingInDos(sequence.code);
    }
    i += sequence.length;
  }
  return letters >= kLeastUtf8Letters && letterNoBoxDrawing;
}

struct Utf16Count {
  std::int64_t characters = 0;
  std::int64_t letters = 0;
  std::int64_t plain = 0;
  std::int64_t zeroHighBytes = 0;
  bool valid = true;
};

char16_t UnitAt(std::string_view text, std::size_t at, bool bigEndian) {
  const auto first = static_cast<unsigned char>(text[at]);
  const auto second = static_cast<unsigned char>(text[at + 1]);
  return static_cast<char16_t>(bigEndian ? (first << 8) | second : (second << 8) | first);
}

Utf16Count CountUtf16(std::string_view start, bool moreFollows, bool bigEndian, std::size_t from) {
  Utf16Count count;
  const std::size_t units = (start.size() - from) / 2;
  for (std::size_t i = 0; i < units; ++i) {
    const char16_t unit = UnitAt(start, from + 2 * i, bigEndian);
    ++count.characters;
    count.zeroHighBytes += unit < 0x100 ? 1 : 0;
    if (unit >= 0xD800 && unit <= 0xDBFF) {
      if (i + 1 == units) {
        count.valid = count.valid && moreFollows;  // cut at the end of the sample
      } else if (const char16_t low = UnitAt(start, from + 2 * (i + 1), bigEndian);
                 low >= 0xDC00 && low <= 0xDFFF) {
        ++i;
      } else {
        count.valid = false;
      }
    } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
      count.valid = false;
    } else {
      count.letters += IsLetter(unit) ? 1 : 0;
      count.plain += IsPlainTextCharacter(unit) ? 1 : 0;
    }
  }
  return count;
}

bool HasByteOrderMark(std::string_view start, bool bigEndian) {
  return start.size() >= 2 && UnitAt(start, 0, bigEndian) == kByteOrderMark;
}

bool LooksLikeUtf16(std::string_view start, bool moreFollows, bool bigEndian) {
  const bool marked = HasByteOrderMark(start, bigEndian);
  const Utf16Count count = CountUtf16(start, moreFollows, bigEndian, marked ? 2 : 0);
  if (!count.valid || count.letters < 2) return false;
  if (marked) return 2 * count.plain >= count.characters;
  return count.zeroHighBytes > 0 && 10 * count.plain >= 9 * count.characters;
}

}  // namespace

TextEncoding TextEncodingOf(std::string_view start, bool moreFollows) {
  for (const bool bigEndian : {false, true}) {
    if (LooksLikeUtf16(start, moreFollows, bigEndian)) {
      return bigEndian ? TextEncoding::kUtf16Be : TextEncoding::kUtf16Le;
    }
  }
  if (LooksLikeUtf8(start, moreFollows)) return TextEncoding::kUtf8;
  return SingleByteEncodingOf(start);
}

TextEncoding Utf16ByteOrderOf(std::string_view start) {
  if (HasByteOrderMark(start, true)) return TextEncoding::kUtf16Be;
  if (HasByteOrderMark(start, false)) return TextEncoding::kUtf16Le;
  std::int64_t zerosFirst = 0;
  std::int64_t zerosSecond = 0;
  for (std::size_t i = 0; i + 1 < start.size(); i += 2) {
    zerosFirst += start[i] == '\0' ? 1 : 0;
    zerosSecond += start[i + 1] == '\0' ? 1 : 0;
  }
  // A big-endian unit's high byte comes first.
  return zerosFirst > zerosSecond ? TextEncoding::kUtf16Be : TextEncoding::kUtf16Le;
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
