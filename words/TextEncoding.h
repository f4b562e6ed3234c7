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

// The encoding the first bytes of a file show, for a warning before they are read as DOS text.
// DOS unless the bytes clearly are Russian text in UTF-8 or in Windows-1251: never on text that
// is DOS text, however short, full of box-drawing characters or random. `moreFollows`: the bytes
// are only the start of the text, so a character may be cut at their end.
//
// UTF-8: the bytes are valid UTF-8, hold at least two Russian or other modern Cyrillic letters
// (U+0400..U+045F, U+0490, U+0491), not all of them а..п, and every other non-ASCII character is a
// box-drawing character or one of the punctuation marks, signs and Latin-1 letters common in
// Russian text, these no more than the Cyrillic letters; a byte order mark may open it. DOS text is
// hardly ever valid UTF-8: its letters а..п and А..Я are UTF-8's continuation bytes, and its
// box-drawing characters UTF-8's lead bytes. Where it is (the DOS word "раб" is the UTF-8 of
// U+0821), it is no Cyrillic; two DOS bytes, a box-drawing character before a letter, can be the
// UTF-8 of one Cyrillic letter, hence two; and two box-drawing characters that of one of а..п
// ("╨│" is "г"), hence one letter besides these.
//
// Windows-1251: the six most frequent Russian small letters, о е и н т с, stand in their
// Windows-1251 places (EE E5 E8 ED F2 F1) at least 20 times, 3 times as often as in their DOS
// places (AE A5 A8 AD E2 E1) and twice as often as DOS letters А..Я а..п (80..AF) stand at all;
// none of the six stands for more than half of them, and the letters т..я (F2..FF) stand at
// least a quarter as often. In DOS text the Windows-1251 places of the six are the rare letters
// ю х ш э ё and Є, and F2..FF are no letters at all but Є є Ї ї Ў ў and signs; box-drawing
// characters (B0..DF) count nowhere.
TextEncoding TextEncodingOf(std::string_view start, bool moreFollows = false);

// The encoding's name for a message: "DOS (CP866)", "UTF-8", "Windows-1251".
std::string_view TextEncodingName(TextEncoding encoding);
