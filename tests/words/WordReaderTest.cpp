#include "words/WordReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "words/Cp1251.h"

namespace {

// CP866 bytes of a UTF-8 text (Cyrillic letters only; other characters pass as they are).
std::string Dos(std::string_view utf8) {
  std::string out;
  for (const char byte : Cp1251FromUtf8(utf8)) {
    const auto code = static_cast<unsigned char>(byte);
    int dos = code;
    if (code >= 192 && code <= 239) dos = code - 64;
    else if (code >= 240) dos = code - 16;
    else if (code == 168) dos = 240;
    else if (code == 184) dos = 241;
    out += static_cast<char>(dos);
  }
  return out;
}

// Every word added, in order, as the table's capitalised entries plus their occurrence counts.
struct Read {
  std::vector<std::string> entries;  // UTF-8, in length then first-met order
  double occurrences = 0;
};

Read ReadLines(const std::vector<std::string>& lines, std::size_t pieceSize = 0) {
  WordTable table;
  WordReader reader(table);
  for (const auto& line : lines) {
    const std::string bytes = Dos(line);
    if (pieceSize == 0) {
      reader.ReadPiece(bytes);
    } else {
      for (std::size_t at = 0; at < bytes.size(); at += pieceSize) reader.ReadPiece(std::string_view(bytes).substr(at, pieceSize));
    }
    reader.EndLine();
  }
  Read result;
  for (std::size_t length = 1; length <= table.HighestLength(); ++length) {
    const auto& slot = table.Slots()[length];
    result.occurrences += slot.Occurrences;
    for (std::size_t i = 1; i < slot.Words.size(); ++i) result.entries.push_back(Utf8FromCp1251(slot.Words[i]));
  }
  return result;
}

struct ReaderCase {
  const char* name;
  std::vector<std::string> lines;
  std::vector<std::string> entries;
  double occurrences;
};

TEST(WordReader, CutsLinesIntoWords) {
  const ReaderCase cases[] = {
      {"hyphen at line end joins", {"пере-", "нос"}, {"Перенос"}, 1},
      {"empty line keeps the join", {"пере-", "", "", "нос"}, {"Перенос"}, 1},
      {"hyphen inside splits", {"что-то"}, {"То", "Что"}, 2},
      {"space before final hyphen", {"слово -", "дело"}, {"Дело", "Слово"}, 2},
      {"two hyphens at end", {"а--", "б"}, {"А", "Б"}, 2},
      {"line start hyphen splits", {"пере-", "-нос"}, {"Нос", "Пере"}, 2},
      {"separator starts next line", {"пере-", " нос"}, {"Нос", "Пере"}, 2},
      {"digits split", {"abc123def"}, {"Abc", "Def"}, 2},
      {"line feed splits", {"раз\nдва"}, {"Раз", "Два"}, 2},
      {"runs of separators", {"  один,,  два!!  "}, {"Два", "Один"}, 2},
      {"line end closes word", {"один", "два"}, {"Два", "Один"}, 2},
      {"open word at end is lost", {"один пере-"}, {"Один"}, 1},
      {"open word lost after empty lines", {"пере-", ""}, {}, 0},
      {"only separators", {"--- 123 ...", ""}, {}, 0},
      {"mixed case counted once", {"Мама МАМА мама"}, {"Мама"}, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (const std::size_t pieceSize : {std::size_t{0}, std::size_t{1}, std::size_t{3}}) {
      const Read read = ReadLines(c.lines, pieceSize);
      EXPECT_EQ(read.entries, c.entries) << "pieces of " << pieceSize;
      EXPECT_EQ(read.occurrences, c.occurrences) << "pieces of " << pieceSize;
    }
  }
}

TEST(WordReader, RecodesDosBytesBeforeCutting) {
  WordTable table;
  WordReader reader(table);
  // DOS "Ёж", a shading block (separator), box-drawing 200 (И) and Windows ё (184, kept).
  reader.ReadPiece(std::string("\xF0\xA6\xB0\xC8\xB8", 5));
  reader.EndLine();
  ASSERT_EQ(table.HighestLength(), 2u);
  EXPECT_EQ(table.Slots()[2].Words.at(1), Cp1251FromUtf8("Ёж"));
  EXPECT_EQ(table.Slots()[2].Words.at(2), Cp1251FromUtf8("Иё"));
}

}  // namespace
