#pragma once

#include <string_view>

// The encodings the program reads a text in.
enum class TextEncoding {
  kDos,  // DOS Cyrillic, CP866
  kKoi8r,
  kWindows1251,
  kUtf8,
  kUtf16Le,
  kUtf16Be,
};

// The encoding the first bytes of a file show. DOS unless the bytes clearly are Russian text in
// another encoding: never on text that is DOS text, however short, full of box-drawing
// characters, rare letters or no-break spaces, or random. `moreFollows`: the bytes are only the
// start of the text, so a character may be cut at their end.
//
// UTF-16: a byte order mark (FF FE, FE FF), or without one zero bytes as the high bytes of its
// units; valid, with no surrogate unpaired, and at least two letters (Latin or Cyrillic). With
// the mark, letters and other characters of plain text (ASCII, Latin-1, the Cyrillic block, the
// punctuation of print, €, №, ™) are at least half of the characters; without it, nine tenths.
// DOS text would need zero bytes, or bytes 04, before its letters to give such units.
//
// UTF-8: the bytes are valid UTF-8 (a byte order mark may open them) and hold at least two
// Russian or other modern Cyrillic letters (U+0400..U+045F, U+0490, U+0491), not all of them
// а..п, whatever else they hold. DOS text is hardly ever valid UTF-8: its letters а..п and А..Я
// are UTF-8's continuation bytes, and its box-drawing characters UTF-8's lead bytes. Where it is
// (the DOS word "раб" is the UTF-8 of U+0821), it is no Cyrillic; two DOS bytes, a box-drawing
// character before a letter, can be the UTF-8 of one Cyrillic letter, hence two; and two
// box-drawing characters that of one of а..п ("╨│" is "г"), hence one letter besides these.
//
// KOI8-R or Windows-1251: by the letter frequencies of each reading (SingleByteEncoding.h).
TextEncoding TextEncodingOf(std::string_view start, bool moreFollows = false);

// The byte order of a text given as UTF-16: that of its byte order mark, else the one whose high
// bytes hold more of its zero bytes, else little-endian, Windows' own.
TextEncoding Utf16ByteOrderOf(std::string_view start);

// The encoding's name for a message: "DOS (CP866)", "KOI8-R", "Windows-1251", "UTF-8",
// "UTF-16LE", "UTF-16BE".
std::string_view TextEncodingName(TextEncoding encoding);
