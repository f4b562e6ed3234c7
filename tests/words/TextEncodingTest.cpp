#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "tests/support/DosText.h"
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
  EXPECT_EQ(Named(TextEncoding::kUtf8), "UTF-8");
  EXPECT_EQ(Named(TextEncoding::kWindows1251), "Windows-1251");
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

TEST(TextEncoding, Utf8OnlyWithCyrillicLettersAndCommonSigns) {
  EXPECT_EQ(TextEncodingOf("«Да», — сказал он: №\xC2\xA0"
                           "5, 20 °C, 100 €, 5 ₽…"),
            TextEncoding::kUtf8);
  EXPECT_EQ(TextEncodingOf("Мольер (Molière)"), TextEncoding::kUtf8);
  EXPECT_EQ(TextEncodingOf("уда\xCC\x81р"), TextEncoding::kUtf8);  // a stress accent
  EXPECT_EQ(TextEncodingOf("Ґанок і їжак"), TextEncoding::kUtf8);
  // Cyrillic letters of old or other scripts, and signs Russian text hardly has.
  EXPECT_EQ(TextEncodingOf("да \xD1\xA0"), TextEncoding::kDos);      // U+0460
  EXPECT_EQ(TextEncodingOf("да \xE0\xA0\xA1"), TextEncoding::kDos);  // U+0821
  EXPECT_EQ(TextEncodingOf("да \xE2\x88\x9A"), TextEncoding::kDos);  // √
  EXPECT_EQ(TextEncodingOf("да \xF0\x9F\x98\x80"), TextEncoding::kDos);
  // Signs no more than the letters.
  EXPECT_EQ(TextEncodingOf("Да «»"), TextEncoding::kUtf8);
  EXPECT_EQ(TextEncodingOf("Да «»—"), TextEncoding::kDos);
  // A byte order mark only at the start.
  EXPECT_EQ(TextEncodingOf("да\xEF\xBB\xBF"), TextEncoding::kDos);
  // Overlong forms and surrogates are no UTF-8.
  EXPECT_EQ(TextEncodingOf("да \xC0\xAF"), TextEncoding::kDos);
  EXPECT_EQ(TextEncodingOf("да \xED\xA0\x80"), TextEncoding::kDos);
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

TEST(TextEncoding, Windows1251NeedsEnoughOfItsLetters) {
  // A line or two is too little to tell.
  EXPECT_EQ(TextEncodingOf(Cp1251FromUtf8("Мороз и солнце; день чудесный!")), TextEncoding::kDos);
  const std::string prose = Cp1251FromUtf8(kProse);
  EXPECT_EQ(TextEncodingOf(prose), TextEncoding::kWindows1251);
  // A DOS text around it: the DOS letters outnumber.
  EXPECT_EQ(TextEncodingOf(DosFromUtf8(kProse) + prose + DosFromUtf8(kProse)), TextEncoding::kDos);
  // One of о е и н т с may stand for half of them, no more: here о, 20 of 40, then 21 of 41.
  std::string half;
  for (int i = 0; i < 6; ++i) half += "тот о ";
  for (int i = 0; i < 8; ++i) half += "ое ";
  EXPECT_EQ(TextEncodingOf(Cp1251FromUtf8(half)), TextEncoding::kWindows1251);
  EXPECT_EQ(TextEncodingOf(Cp1251FromUtf8(half + "о")), TextEncoding::kDos);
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
