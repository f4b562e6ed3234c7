#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "tests/support/ReferenceCount.h"
#include "words/Cp1251.h"
#include "words/WordReader.h"

namespace {

// CP866 bytes of a UTF-8 text (Cyrillic letters only; other characters pass as they are).
std::string Dos(std::string_view utf8) {
  std::string out;
  for (const char byte : Cp1251FromUtf8(utf8)) {
    const auto code = static_cast<unsigned char>(byte);
    int dos = code;
    if (code >= 192 && code <= 239) {
      dos = code - 64;
    } else if (code >= 240) {
      dos = code - 16;
    } else if (code == 168) {
      dos = 240;
    } else if (code == 184) {
      dos = 241;
    }
    out += static_cast<char>(dos);
  }
  return out;
}

struct Read {
  std::vector<std::string> entries;  // Windows-1251, by length, then first-met order
  std::vector<double> occurrences;   // by length
  std::int64_t lines = 0;
  bool operator==(const Read&) const = default;
};

Read Collect(const WordTable& table, std::int64_t lines) {
  Read read;
  read.lines = lines;
  for (std::size_t length = 1; length <= table.HighestLength(); ++length) {
    const auto& slot = table.Slot(length);
    read.occurrences.push_back(slot.Occurrences);
    for (std::size_t entry = 1; entry < slot.Words.size(); ++entry) {
      read.entries.emplace_back(slot.Words[entry]);
    }
  }
  return read;
}

// Feeds the text in blocks of blockSize bytes (0: all at once).
Read ReadText(std::string_view text, std::size_t blockSize = 0, TextKind kind = TextKind::kDos) {
  WordTable table;
  std::int64_t lines = 0;
  WordReader reader(
      table, [&lines](std::int64_t started) { lines += started; }, kind);
  if (blockSize == 0) blockSize = text.size() + 1;
  for (std::size_t at = 0; at < text.size(); at += blockSize)
    reader.ReadBlock(text.substr(at, blockSize));
  reader.EndText();
  return Collect(table, lines);
}

std::vector<std::string> Utf8Entries(const Read& read) {
  std::vector<std::string> out;
  for (const auto& entry : read.entries) out.push_back(Utf8FromCp1251(entry));
  return out;
}

struct ReaderCase {
  const char* name;
  std::string_view text;  // UTF-8; \r and \n stand as they are
  std::vector<std::string> entries;
  int lines;
};

TEST(WordReader, CutsLinesIntoWords) {
  const ReaderCase cases[] = {
      {"hyphen at line end joins", "пере-\r\nнос", {"Перенос"}, 2},
      {"CR alone ends a line too", "пере-\rнос", {"Перенос"}, 2},
      {"empty lines keep the join", "пере-\r\n\r\n\rнос", {"Перенос"}, 4},
      {"a line of a hyphen alone keeps it", "пере-\r\n-\r\nнос", {"Перенос"}, 3},
      {"hyphen inside splits", "что-то", {"То", "Что"}, 1},
      {"space before final hyphen", "слово -\r\nдело", {"Дело", "Слово"}, 2},
      {"two hyphens at end", "а--\r\nб", {"А", "Б"}, 2},
      {"line start hyphen splits", "пере-\r\n-нос", {"Нос", "Пере"}, 2},
      {"separator starts next line", "пере-\r\n нос", {"Нос", "Пере"}, 2},
      {"hyphen then lone LF splits", "пере-\nнос", {"Нос", "Пере"}, 1},
      {"digits split", "abc123def", {"Abc", "Def"}, 1},
      {"line feed splits", "раз\nдва", {"Раз", "Два"}, 1},
      {"runs of separators", "  один,,  два!!  ", {"Два", "Один"}, 1},
      {"line end closes word", "один\r\nдва\r\n", {"Два", "Один"}, 2},
      {"open word at end is lost", "один пере-", {"Один"}, 1},
      {"open word lost after empty lines", "пере-\r\n\r\n", {}, 2},
      {"only separators", "--- 123 ...\r\n", {}, 1},
      {"mixed case counted once", "Мама МАМА мама", {"Мама"}, 1},
      {"empty text", "", {}, 0},
      {"CR LF pairs and lone LF", "\r\n\n\r\r\n", {}, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string text = Dos(c.text);
    const Read whole = ReadText(text);
    EXPECT_EQ(Utf8Entries(whole), c.entries);
    EXPECT_EQ(whole.lines, c.lines);
    for (const std::size_t blockSize : {1, 2, 3, 5})
      EXPECT_EQ(ReadText(text, blockSize), whole) << blockSize;
  }
}

// Text decoded from another encoding is Windows-1251 already; a lone LF ends its lines, so the
// LF form of a text reads as its CR LF form.
TEST(WordReader, CutsDecodedTextIntoWordsAtAnyLineEnd) {
  struct Case {
    const char* name;
    std::string_view text;  // UTF-8
    std::vector<std::string> entries;
    int lines;
  };
  const Case cases[] = {
      {"hyphen before LF joins", "пере-\nнос", {"Перенос"}, 2},
      {"hyphen before CR LF joins", "пере-\r\nнос", {"Перенос"}, 2},
      {"empty LF lines keep the join", "пере-\n\n\rнос", {"Перенос"}, 4},
      {"LF ends the word", "раз\nдва\n", {"Раз", "Два"}, 2},
      {"CR LF pairs and lone LF", "\r\n\n\r\r\n", {}, 4},
      {"LF CR is two ends", "а\n\rб", {"А", "Б"}, 3},
      {"space before final hyphen", "слово -\nдело", {"Дело", "Слово"}, 2},
      {"Ё and ё, not Windows-1251's other letters", "Ёлка ёж Ђђ Ўў", {"Ёж", "Ёлка"}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string text = Cp1251FromUtf8(c.text);
    const Read whole = ReadText(text, 0, TextKind::kWindows1251);
    EXPECT_EQ(Utf8Entries(whole), c.entries);
    EXPECT_EQ(whole.lines, c.lines);
    for (const std::size_t blockSize : {1, 2, 3, 5}) {
      EXPECT_EQ(ReadText(text, blockSize, TextKind::kWindows1251), whole) << blockSize;
    }
  }
  // No recoding: DOS letters are no letters here, and Windows-1251 letters stay themselves.
  const Read read = ReadText("\x80\xAF\xE0\xF1\xB8", 0, TextKind::kWindows1251);
  EXPECT_EQ(Utf8Entries(read), (std::vector<std::string>{"Асё"}));
}

TEST(WordReader, RecodesDosBytesBeforeCutting) {
  // DOS "Ёж", a shading block (separator), box-drawing 200 (И) and Windows ё (184, kept).
  const Read read = ReadText(std::string("\xF0\xA6\xB0\xC8\xB8", 5));
  EXPECT_EQ(Utf8Entries(read), (std::vector<std::string>{"Ёж", "Иё"}));
}

// The rules read the plain way, line by line and character by character, as a reference.
Read ReferenceRead(const std::string& text, TextKind kind = TextKind::kDos) {
  const ReferenceCount reference = CountReference(text, kind);
  Read read;
  read.lines = reference.lines;
  const std::size_t highest =
      reference.occurrences.empty() ? 0 : reference.occurrences.rbegin()->first;
  read.occurrences.assign(highest, 0);
  for (const auto& [length, count] : reference.occurrences) {
    read.occurrences[length - 1] = static_cast<double>(count);
  }
  for (const auto& [length, words] : reference.words) {
    read.entries.insert(read.entries.end(), words.begin(), words.end());
  }
  return read;
}

// Random texts rich in the bytes that matter, read in random blocks, long enough for the
// sixteen-byte steps: the result must be the reference's.
TEST(WordReader, AgreesWithTheRulesReadLiterally) {
  std::mt19937 random(2024);
  const std::string alphabet =
      std::string("aZ-\r\n \x80\xAF\xB0\xB7\xB8\xB9\xC0\xDF\xE0\xF1\xF2\xFF") +
      std::string(1, '\0') + "\x0B\x0C\x1A" + "9{@`";
  for (int round = 0; round < 400; ++round) {
    std::string text(random() % 400, ' ');
    for (char& byte : text) {
      // Mostly letters, so words get long and cross block edges.
      byte =
          random() % 3 == 0 ? alphabet[random() % alphabet.size()] : "\xA0\xAE\xE1k"[random() % 4];
    }
    SCOPED_TRACE(testing::PrintToString(text));
    for (const TextKind kind : {TextKind::kDos, TextKind::kWindows1251}) {
      const Read expected = ReferenceRead(text, kind);
      EXPECT_EQ(ReadText(text, 0, kind), expected);
      EXPECT_EQ(ReadText(text, 1 + random() % 100, kind), expected);
    }
  }
}

// Texts shaped like prose: long stretches the reader cuts by its letter masks alone, broken by
// the line ends and hyphens that need every rule, at any place in a window or block.
TEST(WordReader, AgreesWithTheRulesOnProseLikeTexts) {
  std::mt19937 random(866);
  const std::vector<std::string> separators = {
      " ",      " ",  " ",   ", ",       "-",         "- ",        "-\r\n",  "-\r",
      "\r\n",   "\r", "\n",  "\r\n\r\n", "-\r\n\r\n", " -\r\n-",   "--\r\n", "\r\n\n",
      "\r\r\n", "!-", "-\n", "\x1A",     "\r\n-",     "-\r\n \r\n"};
  for (int round = 0; round < 300; ++round) {
    std::string text;
    const std::size_t size = random() % 3000;
    while (text.size() < size) {
      for (std::size_t letters = 1 + random() % 20; letters > 0; --letters) {
        text += "\xA0\xAE\xE1\xF1kQ\x8F\xB8\xA8"[random() % 9];
      }
      // Mostly spaces, so most windows hold no hyphen or line end at all.
      text += random() % 4 != 0 ? " " : separators[random() % separators.size()];
    }
    if (random() % 2 == 0) text.resize(random() % (text.size() + 1));
    SCOPED_TRACE(testing::PrintToString(text));
    for (const TextKind kind : {TextKind::kDos, TextKind::kWindows1251}) {
      const Read expected = ReferenceRead(text, kind);
      EXPECT_EQ(ReadText(text, 0, kind), expected);
      EXPECT_EQ(ReadText(text, 1 + random() % 200, kind), expected);
      EXPECT_EQ(ReadText(text, 64 * (1 + random() % 4), kind), expected);
    }
  }
}

// Every byte value, in the middle of a long line where the sixteen-byte path reads it.
TEST(WordReader, ClassifiesEveryByteInLongLinesAsOneByOne) {
  for (int byte = 0; byte < 256; ++byte) {
    std::string text = std::string(40, '\xE0') + static_cast<char>(byte) + std::string(40, '\xE1');
    SCOPED_TRACE(byte);
    for (const TextKind kind : {TextKind::kDos, TextKind::kWindows1251}) {
      EXPECT_EQ(ReadText(text, 0, kind), ReferenceRead(text, kind));
    }
  }
}

}  // namespace
