#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "tests/support/DosText.h"
#include "tests/support/EncodedText.h"
#include "tests/support/RussianProse.h"
#include "tests/support/TempDir.h"
#include "words/CharClass.h"
#include "words/Cp1251.h"
#include "words/TextEncoding.h"
#include "words/Utf8.h"

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string Named(TextEncoding encoding) {
  return std::string(TextEncodingName(encoding));
}

// Russian letters in UTF-8 in capitals, a..я and ё; the rest as it is.
std::string UpperCaseUtf8(std::string_view utf8) {
  std::string upper;
  for (std::size_t i = 0; i < utf8.size();) {
    const Utf8Sequence sequence = Utf8SequenceAt(utf8, i);
    char32_t c = sequence.length == 0 ? U'?' : sequence.code;
    if (c >= U'а' && c <= U'я') c -= 0x20;
    if (c == U'ё') c = U'Ё';
    AppendUtf8(upper, c);
    i += sequence.length == 0 ? 1 : sequence.length;
  }
  return upper;
}

// Every DOS letter, capital and small, Ё and ё among them.
std::vector<char> DosLetters() {
  std::vector<char> letters;
  for (int code = 0; code < 256; ++code) {
    if (IsDosLetter(static_cast<unsigned char>(code))) letters.push_back(static_cast<char>(code));
  }
  return letters;
}

// The box-drawing characters and blocks of CP866.
std::vector<char> DosBoxDrawing() {
  std::vector<char> box;
  for (int code = 0xB0; code <= 0xDF; ++code) box.push_back(static_cast<char>(code));
  return box;
}

TEST(TextEncoding, Names) {
  EXPECT_EQ(Named(TextEncoding::kDos), "DOS (CP866)");
  EXPECT_EQ(Named(TextEncoding::kKoi8r), "KOI8-R");
  EXPECT_EQ(Named(TextEncoding::kWindows1251), "Windows-1251");
  EXPECT_EQ(Named(TextEncoding::kUtf8), "UTF-8");
  EXPECT_EQ(Named(TextEncoding::kUtf16Le), "UTF-16LE");
  EXPECT_EQ(Named(TextEncoding::kUtf16Be), "UTF-16BE");
}

TEST(TextEncoding, RussianTextsInEachEncoding) {
  const std::string texts[] = {
      std::string(kProse),
      std::string(kDialogue) + std::string(kPoem),
      std::string(kPoem) + std::string(kTable) + std::string(kProse),
  };
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    EXPECT_EQ(Named(TextEncodingOf(DosFromUtf8(text))), "DOS (CP866)");
    EXPECT_EQ(Named(TextEncodingOf(text)), "UTF-8");
    EXPECT_EQ(Named(TextEncodingOf(std::string(kByteOrderMark) + text)), "UTF-8");
    EXPECT_EQ(Named(TextEncodingOf(Koi8rFromUtf8(text))), "KOI8-R");
    for (const bool byteOrderMark : {true, false}) {
      EXPECT_EQ(Named(TextEncodingOf(Utf16FromUtf8(text, false, byteOrderMark))), "UTF-16LE");
      EXPECT_EQ(Named(TextEncodingOf(Utf16FromUtf8(text, true, byteOrderMark))), "UTF-16BE");
    }
  }
  // Windows-1251 has no box-drawing characters.
  for (const std::string_view text : {kProse, kPoem}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(Named(TextEncodingOf(Cp1251FromUtf8(std::string(text) + std::string(kDialogue)))),
              "Windows-1251");
  }
}

TEST(TextEncoding, ShortTexts) {
  struct Case {
    std::string_view utf8;
    std::string_view dos, utf8Form, windowsForm;
  };
  const Case cases[] = {
      // The DOS "раб" (E0 A0 A1) is valid UTF-8, of U+0821; "да" (A4 A0) is not.
      {"раб", "DOS (CP866)", "UTF-8", "DOS (CP866)"},
      {"Да", "DOS (CP866)", "UTF-8", "DOS (CP866)"},
      // Only letters а..п: in DOS the same bytes are four box-drawing characters, "╨┤╨░".
      {"да", "DOS (CP866)", "DOS (CP866)", "DOS (CP866)"},
      {"Я иду домой", "DOS (CP866)", "UTF-8", "DOS (CP866)"},
      {"рак\r\n", "DOS (CP866)", "UTF-8", "DOS (CP866)"},
      // One letter is too little to tell.
      {"я", "DOS (CP866)", "DOS (CP866)", "DOS (CP866)"},
      {"Ёж ел сено.", "DOS (CP866)", "UTF-8", "DOS (CP866)"},
      {"", "DOS (CP866)", "DOS (CP866)", "DOS (CP866)"},
      {"Hello, world!\r\n", "DOS (CP866)", "DOS (CP866)", "DOS (CP866)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.utf8);
    EXPECT_EQ(Named(TextEncodingOf(DosFromUtf8(c.utf8))), c.dos);
    EXPECT_EQ(Named(TextEncodingOf(c.utf8)), c.utf8Form);
    EXPECT_EQ(Named(TextEncodingOf(Cp1251FromUtf8(c.utf8))), c.windowsForm);
  }
  EXPECT_EQ(TextEncodingOf("\xE0\xA0\xA1"), TextEncoding::kDos);  // раб: U+0821, no Cyrillic
  EXPECT_EQ(TextEncodingOf(DosFromUtf8("раб раб")), TextEncoding::kDos);
}

// Russian words make UTF-8 text, whatever else it holds: signs, other scripts, emoji, a byte
// order mark; only Cyrillic letters that two DOS box-drawing characters also make (а..п) do not.
TEST(TextEncoding, Utf8WithRussianWordsWhateverElseItHolds) {
  for (const std::string_view text : {
           "«Да», — сказал он: №\u00A05, 20 °C, 100 €, 5 ₽…",
           "Мольер (Molière)",
           "уда\xCC\x81р",  // a stress accent
           "Ґанок і їжак",
           "Да «»—",
           "Стрелка → сюда",
           "Ёлка 🎄",
           "Привет! 你好 Γειά σου ∑∫√",
           "\xEF\xBB\xBFМир",
           "Мир\xEF\xBB\xBF",
       }) {
    SCOPED_TRACE(text);
    EXPECT_EQ(TextEncodingOf(text), TextEncoding::kUtf8);
  }
  // One character of print in a page of prose, of each kind.
  for (const std::string_view sign : {"→", "…", "—", "«", "»", "😀", "ǅ", "\xE2\x80\x8B"}) {
    SCOPED_TRACE(sign);
    const std::string prose(kProse);
    EXPECT_EQ(TextEncodingOf(prose.substr(0, 300) + std::string(sign) + prose.substr(300)),
              TextEncoding::kUtf8);
  }
  // Cyrillic letters of old scripts, and а..п alone, are no Russian words.
  EXPECT_EQ(TextEncodingOf("да \xD1\xA0"), TextEncoding::kDos);      // U+0460
  EXPECT_EQ(TextEncodingOf("да \xE0\xA0\xA1"), TextEncoding::kDos);  // U+0821
  EXPECT_EQ(TextEncodingOf("да \xE2\x88\x9A"), TextEncoding::kDos);  // √
  EXPECT_EQ(TextEncodingOf("да \xF0\x9F\x98\x80"), TextEncoding::kDos);
  EXPECT_EQ(TextEncodingOf("да\xEF\xBB\xBF"), TextEncoding::kDos);
  // Overlong forms and surrogates are no UTF-8.
  EXPECT_EQ(TextEncodingOf("Да \xC0\xAF"), TextEncoding::kDos);
  EXPECT_EQ(TextEncodingOf("Да \xED\xA0\x80"), TextEncoding::kDos);
}

TEST(TextEncoding, Utf8CutAtTheEndOfTheStartOfAFile) {
  const std::string text = std::string(kProse).substr(0, 101);  // inside a letter
  ASSERT_FALSE(IsUtf8(text));
  EXPECT_EQ(TextEncodingOf(text, true), TextEncoding::kUtf8);
  // The whole of a file may not end inside a character.
  EXPECT_EQ(TextEncodingOf(text, false), TextEncoding::kDos);
  // Only at the end.
  EXPECT_EQ(TextEncodingOf(text + "да", true), TextEncoding::kDos);
}

TEST(TextEncoding, KOI8RAndWindows1251NeedEnoughOfTheirLetters) {
  for (const TextEncoding encoding : {TextEncoding::kKoi8r, TextEncoding::kWindows1251}) {
    SCOPED_TRACE(Named(encoding));
    // A line or two is too little to tell.
    EXPECT_EQ(TextEncodingOf(EncodedText("Мороз и солнце; день чудесный!", encoding)),
              TextEncoding::kDos);
    const std::string prose = EncodedText(kProse, encoding);
    EXPECT_EQ(TextEncodingOf(prose), encoding);
    // A DOS text around it: the DOS letters outnumber.
    EXPECT_EQ(TextEncodingOf(DosFromUtf8(kProse) + prose + DosFromUtf8(kProse)),
              TextEncoding::kDos);
    // Fifty letters of Russian words and twelve different ones at least: a few words
    // repeated, however often, are too few.
    std::string few;
    for (int i = 0; i < 30; ++i) few += "тот на месте; ";
    EXPECT_EQ(TextEncodingOf(EncodedText(few, encoding)), TextEncoding::kDos);
    // 19 letters, 12 different: 49 letters, then 50.
    const std::string twelve = "сон и мир, вода; тело, лето. ";
    const std::string fortyNine = twelve + twelve + "вода тело мир";
    EXPECT_EQ(TextEncodingOf(EncodedText(fortyNine, encoding)), TextEncoding::kDos);
    EXPECT_EQ(TextEncodingOf(EncodedText(fortyNine + " и", encoding)), encoding);
    // 18 letters, 9 different: 54 letters, then 11 different, then 12.
    std::string nine;
    for (int i = 0; i < 3; ++i) nine += "сон, вода; тело, лето, нос. ";
    EXPECT_EQ(TextEncodingOf(EncodedText(nine, encoding)), TextEncoding::kDos);
    EXPECT_EQ(TextEncodingOf(EncodedText(nine + "ми", encoding)), TextEncoding::kDos);
    EXPECT_EQ(TextEncodingOf(EncodedText(nine + "мир", encoding)), encoding);
  }
}

// A few hundred bytes tell KOI8-R and Windows-1251 apart from each other and from DOS: here
// every start of 300 bytes or more of each text, and every piece of 300 bytes of the dialogue.
TEST(TextEncoding, KOI8RAndWindows1251ToldApartOnAFewHundredBytes) {
  const std::string texts[] = {
      std::string(kProse),
      std::string(kPoem) + std::string(kProse),
      std::string(kDialogue) + std::string(kPoem) + std::string(kDialogue),
  };
  for (const std::string& text : texts) {
    for (const TextEncoding encoding : {TextEncoding::kKoi8r, TextEncoding::kWindows1251}) {
      const std::string encoded = EncodedText(text, encoding);
      SCOPED_TRACE(Named(encoding) + ": " + text.substr(0, 60));
      for (std::size_t size = 300; size <= encoded.size(); ++size) {
        ASSERT_EQ(TextEncodingOf(encoded.substr(0, size), true), encoding) << size;
      }
      for (std::size_t at = 0; at + 300 <= encoded.size(); ++at) {
        ASSERT_EQ(TextEncodingOf(encoded.substr(at, 300), true), encoding) << at;
      }
    }
  }
}

// UTF-16 by its byte order mark, or without one by the zero bytes of its ASCII characters; never
// when a surrogate stands unpaired, or too few characters are those of plain text.
TEST(TextEncoding, Utf16ByItsByteOrderMarkOrItsZeroBytes) {
  struct Case {
    std::string_view utf8;
    bool byteOrderMark;
    bool utf16;
  };
  const Case cases[] = {
      {"Да", true, true},
      {"Да", false, false},      // no zero byte: Д and а are 14 04 30 04
      {"Да, мир", false, true},  // the comma and the space are
      {"Hi!", false, true},
      {"Ёлка 🎄 ", true, true},    // a pair of surrogates
      {"я", true, false},         // one letter is too little
      {"中文字", true, false},    // no letters
      {"Да 中文字", true, true},  // plain text, half of it
      {"Да 中文字符", true, false},
      {"Да, мир 中", false, false},  // not nine tenths
      {"Да, мир, да, мир 中", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.utf8) + (c.byteOrderMark ? " with" : " without") + " a mark");
    EXPECT_EQ(TextEncodingOf(Utf16FromUtf8(c.utf8, false, c.byteOrderMark)),
              c.utf16 ? TextEncoding::kUtf16Le : TextEncoding::kDos);
    EXPECT_EQ(TextEncodingOf(Utf16FromUtf8(c.utf8, true, c.byteOrderMark)),
              c.utf16 ? TextEncoding::kUtf16Be : TextEncoding::kDos);
  }
  const std::string text = Utf16FromUtf8(kPoem, false, true);
  // An odd byte at the end is no fault of the text; an unpaired surrogate is, but one cut at the
  // end of the start of a file is not.
  EXPECT_EQ(TextEncodingOf(text + "x"), TextEncoding::kUtf16Le);
  EXPECT_EQ(TextEncodingOf(text + std::string("\x3D\xD8", 2) + text.substr(2)), TextEncoding::kDos);
  EXPECT_EQ(TextEncodingOf(text + std::string("\x00\xDE", 2)), TextEncoding::kDos);
  EXPECT_EQ(TextEncodingOf(text + std::string("\x3D\xD8", 2), true), TextEncoding::kUtf16Le);
  EXPECT_EQ(TextEncodingOf(text + std::string("\x3D\xD8", 2), false), TextEncoding::kDos);
  // The byte order of UTF-16 given by name: the mark's, else the zero bytes', else Windows'.
  EXPECT_EQ(Utf16ByteOrderOf(Utf16FromUtf8("Да", true, true)), TextEncoding::kUtf16Be);
  EXPECT_EQ(Utf16ByteOrderOf(Utf16FromUtf8("Да", false, true)), TextEncoding::kUtf16Le);
  EXPECT_EQ(Utf16ByteOrderOf(Utf16FromUtf8("Да, мир", true, false)), TextEncoding::kUtf16Be);
  EXPECT_EQ(Utf16ByteOrderOf(Utf16FromUtf8("Да, мир", false, false)), TextEncoding::kUtf16Le);
  EXPECT_EQ(Utf16ByteOrderOf(""), TextEncoding::kUtf16Le);
}

// DOS text that begins with a no-break space and a black square (FF FE), or the other way
// round, which is how a UTF-16 byte order mark looks in DOS.
TEST(TextEncoding, DosTextStartingLikeAByteOrderMarkIsDos) {
  for (const std::string mark : {"\xFF\xFE", "\xFE\xFF", "\xFF\xFE\xFF\xFE"}) {
    for (const std::string_view text : {kProse, kPoem, kTable, kDialogue, std::string_view("Да")}) {
      SCOPED_TRACE(Utf8FromDos(mark) + std::string(text.substr(0, 40)));
      EXPECT_EQ(TextEncodingOf(mark + DosFromUtf8(text)), TextEncoding::kDos);
      EXPECT_EQ(TextEncodingOf(mark + DosFromUtf8(text), true), TextEncoding::kDos);
    }
  }
}

// The DOS texts most like another encoding: texts of rare letters, which stand where frequent
// ones stand in Windows-1251 or KOI8-R (DOS э х ш ю are Windows-1251 н е и о), or of DOS р..я
// only, which are Windows-1251's а..п; tables, whose box-drawing characters are letters of both;
// and texts with the DOS no-break space (255), Windows-1251's я and KOI8-R's Ъ. Each alone,
// repeated, in capitals, and between the others.
TEST(TextEncoding, DosTextsOfRareLettersTablesAndNoBreakSpacesAreDos) {
  const std::string rare[] = {
      "Съешь же ещё этих мягких французских булок, да выпей чаю.\r\n",
      "Шла Саша по шоссе и сосала сушку.\r\n",
      "Эх, ухнем! Ещё разик, ещё раз!\r\n",
      "Щука, щётка, щавель, щенок, щи, ящик, хвощ, плющ, лещ, клещ, борщ.\r\n",
      "Фёкла, Фёдор, фуфайка, эфир, шарф, жираф, эхо, юла, юбка, ёж, ёрш, шёлк, хрущ, ещё.\r\n",
      "Жужжит жужелица, жужжит, да не кружится.\r\n",
      "ты тут шут, ух ты, уж, суть, рысь, туча, чушь, тушь, рыть, шуршу, сушь, ёрш, юшу\r\n",
      "Ъ ЪЪ ъ ы ь ЫЬЪ ьъы щщщ шшш ххх ююю эээ ффф ццц ЩЩ ШШ ХХ ЮЮ ЭЭ ФФ ЦЦ\r\n",
  };
  const std::string tables[] = {
      std::string(kTable),
      "┌────┬──────────┬─────┐\r\n│ №  │ ФАМИЛИЯ  │ ШТ. │\r\n├────┼──────────┼─────┤\r\n"
      "│ 1  │ ЩУКИН    │ 12  │\r\n│ 2  │ ЭХОВ     │  7  │\r\n└────┴──────────┴─────┘\r\n",
      "╔═╦═╗ ╒═╤═╕ ╓─╥─╖ ▄▄▄ ▀▀▀ █▌▐ ░▒▓ ■ ∙ · √ ° ¤\r\n╠═╬═╣ ╞═╪═╡ ╟─╫─╢\r\n╚═╩═╝ ╘═╧═╛ ╙─╨─╜\r\n",
      "╔══════════════════════════════════════╗\r\n║  ГЛАВНОЕ МЕНЮ                        ║\r\n"
      "╟──────────────────────────────────────╢\r\n║  1. Ввод   2. Вывод   3. Выход        ║\r\n"
      "╚══════════════════════════════════════╝\r\n",
  };
  std::vector<std::string> texts;
  for (const std::string& text : rare) texts.push_back(DosFromUtf8(text));
  for (const std::string& text : tables) texts.push_back(DosFromUtf8(text));
  // The no-break space for every space, and as indentation.
  for (const std::string_view text : {kProse, kPoem, kDialogue, std::string_view(rare[6])}) {
    std::string spaced = DosFromUtf8(text);
    std::replace(spaced.begin(), spaced.end(), ' ', '\xFF');
    texts.push_back(spaced);
    texts.push_back("\xFF\xFF\xFF\xFF" + DosFromUtf8(text));
  }
  std::string indented;
  for (int i = 0; i < 40; ++i)
    indented +=
        "\xFF\xFF\xFF\xFF"
        "12.\xFF\xFF\xFF\xFF"
        "1997\r\n";
  texts.push_back(indented);
  const std::size_t single = texts.size();
  for (std::size_t i = 0; i < single; ++i) {
    std::string repeated;
    for (int n = 0; n < 40; ++n) repeated += texts[i];
    texts.push_back(repeated);
    texts.push_back(DosFromUtf8(UpperCaseUtf8(Utf8FromDos(repeated))));
  }
  std::string all;
  for (std::size_t i = 0; i < single; ++i) all += texts[i];
  texts.push_back(all);
  for (const std::string& text : texts) {
    SCOPED_TRACE(Utf8FromDos(text.substr(0, 200)));
    EXPECT_EQ(TextEncodingOf(text), TextEncoding::kDos);
    EXPECT_EQ(TextEncodingOf(text, true), TextEncoding::kDos);
  }
}

TEST(TextEncoding, TheFixturesAreDos) {
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(KORDIVA_FIXTURES_DIR)) {
    if (entry.path().extension() != ".txt") continue;
    SCOPED_TRACE(entry.path().string());
    const std::string text = ReadFileBytes(Utf8FromPath(entry.path()));
    EXPECT_EQ(TextEncodingOf(text), TextEncoding::kDos);
    EXPECT_EQ(TextEncodingOf(text, true), TextEncoding::kDos);
    ++count;
  }
  EXPECT_GE(count, 12);
}

TEST(TextEncoding, BoxDrawingIsDos) {
  const std::vector<char> box = DosBoxDrawing();
  // Each character alone, after a letter, and every pair.
  for (const char a : box) {
    EXPECT_EQ(TextEncodingOf(std::string(1, a)), TextEncoding::kDos);
    for (const char b : box) {
      EXPECT_EQ(TextEncodingOf(std::string{a, b}), TextEncoding::kDos);
      EXPECT_EQ(TextEncodingOf(std::string{a, b, ' ', a, b}), TextEncoding::kDos);
    }
  }
  EXPECT_EQ(TextEncodingOf(DosFromUtf8(kTable)), TextEncoding::kDos);
  std::string tables;
  for (int i = 0; i < 50; ++i) tables += DosFromUtf8(kTable);
  EXPECT_EQ(TextEncodingOf(tables), TextEncoding::kDos);
}

// Every text of one or two bytes: a text of two bytes holds one Cyrillic letter of UTF-8 at
// most, too little to tell.
TEST(TextEncoding, NoTextOfUpToTwoBytesIsTakenForAnother) {
  for (int a = 0; a < 256; ++a) {
    ASSERT_EQ(TextEncodingOf(std::string(1, static_cast<char>(a))), TextEncoding::kDos) << a;
    for (int b = 0; b < 256; ++b) {
      ASSERT_EQ(TextEncodingOf(std::string{static_cast<char>(a), static_cast<char>(b)}),
                TextEncoding::kDos)
          << a << " " << b;
    }
  }
}

// Every DOS word of one to three letters, alone and repeated over lines.
TEST(TextEncoding, ShortDosWordsAloneAndRepeatedAreDos) {
  const std::vector<char> letters = DosLetters();
  std::vector<std::string> words;
  for (const char a : letters) {
    words.push_back(std::string{a});
    for (const char b : letters) {
      words.push_back(std::string{a, b});
      for (const char c : letters) words.push_back(std::string{a, b, c});
    }
  }
  for (const std::string& word : words) {
    ASSERT_EQ(TextEncodingOf(word), TextEncoding::kDos) << Utf8FromDos(word);
    std::string repeated;
    for (int i = 0; i < 30; ++i) repeated.append(word).append(i % 6 == 5 ? "\r\n" : " ");
    ASSERT_EQ(TextEncodingOf(repeated), TextEncoding::kDos) << Utf8FromDos(word);
  }
}

// Random DOS texts: words of DOS letters, at random or from a few words of their own, spaces,
// punctuation, digits, CR LF and box-drawing characters, of a few bytes up to 64 KiB; and
// random bytes. None is taken for UTF-8 or Windows-1251.
TEST(TextEncoding, RandomDosTextsAreDos) {
  const std::vector<char> letters = DosLetters();
  const std::vector<char> box = DosBoxDrawing();
  const std::string punctuation = " .,;:!?-()\"'0123456789";
  for (std::uint64_t seed = 1; seed <= 4; ++seed) {
    std::mt19937_64 random(seed);
    const auto below = [&random](std::size_t n) { return static_cast<std::size_t>(random() % n); };
    const auto randomWord = [&] {
      std::string word;
      for (std::size_t length = 1 + below(12); length > 0; --length)
        word += letters[below(letters.size())];
      return word;
    };
    for (int i = 0; i < 5000; ++i) {
      const std::size_t size = 1 + below(i % 100 == 0 ? 65536 : i % 2 == 0 ? 40 : 3000);
      const int kind = i % 4;
      std::string text;
      if (kind == 0) {
        while (text.size() < size) text += static_cast<char>(random());
      } else {
        std::vector<std::string> vocabulary;
        for (std::size_t n = 1 + below(8); n > 0; --n) vocabulary.push_back(randomWord());
        while (text.size() < size) {
          const std::size_t pick = below(10);
          if (pick < 5) {
            text += kind == 1 ? vocabulary[below(vocabulary.size())] : randomWord();
          } else if (pick < 7) {
            text += ' ';
          } else if (pick == 7) {
            text += punctuation[below(punctuation.size())];
          } else if (pick == 8) {
            text += "\r\n";
          } else {
            for (std::size_t n = 1 + below(6); n > 0; --n) text += box[below(box.size())];
          }
        }
      }
      ASSERT_EQ(TextEncodingOf(text), TextEncoding::kDos)
          << "seed " << seed << ", text " << i << ": " << Utf8FromDos(text.substr(0, 200));
      ASSERT_EQ(TextEncodingOf(text, true), TextEncoding::kDos)
          << "seed " << seed << ", text " << i << ": " << Utf8FromDos(text.substr(0, 200));
    }
  }
}

TEST(Utf8, SequencesReadStrictly) {
  struct Case {
    std::string_view bytes;
    char32_t code;
    std::size_t length;
    bool cut;
  };
  const Case cases[] = {
      {"A", U'A', 1, false},
      {"\xD0\x90", U'А', 2, false},
      {"\xE2\x80\x94", U'—', 3, false},
      {"\xF0\x9F\x98\x80", U'\U0001F600', 4, false},
      {"\xF4\x8F\xBF\xBF", U'\U0010FFFF', 4, false},
      {"\xC0\xAF", 0, 0, false},          // overlong
      {"\xE0\x80\xAF", 0, 0, false},      // overlong
      {"\xF0\x80\x80\xAF", 0, 0, false},  // overlong
      {"\xED\xA0\x80", 0, 0, false},      // surrogate
      {"\xF4\x90\x80\x80", 0, 0, false},  // past U+10FFFF
      {"\xF5\x80\x80\x80", 0, 0, false},
      {"\x80", 0, 0, false},
      {"\xD0", 0, 0, true},
      {"\xE2\x80", 0, 0, true},
      {"\xD0"
       "A",
       0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Utf8FromDos(c.bytes));
    const Utf8Sequence sequence = Utf8SequenceAt(c.bytes, 0);
    EXPECT_EQ(sequence.length, c.length);
    EXPECT_EQ(sequence.cut, c.cut);
    if (c.length != 0) {
      EXPECT_EQ(sequence.code, c.code);
    }
  }
  EXPECT_TRUE(IsUtf8("Я иду домой"));
  EXPECT_TRUE(IsUtf8(""));
  EXPECT_FALSE(IsUtf8("\xD0"));
}

}  // namespace
