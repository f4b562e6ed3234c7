/*
 * Tests the results file: WriteResultsText hands its output to a callback piece by piece, and the
 * test joins those pieces into one text. The file holds the report, then two empty lines, then the
 * words grouped by length, each written with a capital first letter and the rest in small letters.
 * It also tests how the file's path is built from the input's path, and which names count as
 * results files.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "results/ResultsFile.h"
#include "tests/support/TaleText.h"
#include "words/Cp1251.h"

namespace {

// Collects every piece the writer passes to the callback, in order, and returns the result as
// UTF-8.
std::string ResultsBytes(const std::string& report, const std::vector<std::string_view>& words) {
  WordTable table;
  for (const auto word : words) table.AddWord(Cp1251FromUtf8(word));
  std::string bytes;
  WriteResultsText(Cp1251FromUtf8(report), table,
                   [&bytes](std::string_view piece) { bytes.append(piece); });
  return Utf8FromCp1251(bytes);
}

TEST(ResultsFile, ReportThenTwoEmptyLinesThenTheWordsByLength) {
  EXPECT_EQ(ResultsBytes(std::string(kTaleReport), {"домой", "я", "иду"}),
            std::string(kTaleReport) + std::string(kTaleResultsWords));
  // Lengths in increasing order, first-met order within one, one entry for words that differ
  // only in their last two letters.
  EXPECT_EQ(ResultsBytes("отчёт", {"мыла", "мама", "раму", "мыло", "я", "ДОМОЙ"}),
            "отчёт\r\n\r\n\r\nЯ\r\nМыла\r\nМама\r\nРаму\r\nДомой\r\n");
  // With no words, only the report and its three line ends are written.
  EXPECT_EQ(ResultsBytes("отчёт", {}), "отчёт\r\n\r\n\r\n");
}

// The suffix is added to the full name, extension included, even when that name already ends in
// it.
TEST(ResultsFile, LiesBesideTheInputUnderItsFullName) {
  EXPECT_EQ(ResultsFilePath("/тексты/tale.txt"), "/тексты/tale.txt.Кордива");
  EXPECT_EQ(ResultsFilePath("tale.txt.Кордива"), "tale.txt.Кордива.Кордива");
}

// Only a name that ends exactly in the dot and the suffix counts, matched with case, so a trailing
// space or a lower-case first letter fails.
TEST(ResultsFile, ItsNameIsToldFromAnInputsName) {
  const struct {
    const char* name;
    bool results;
  } cases[] = {{"tale.txt.Кордива", true},  {".Кордива", true},          {"Кордива", false},
               {"tale.Кордива.txt", false}, {"tale.txt", false},         {"tale.txt.Кордив", false},
               {"tale.txt.кордива", false}, {"tale.txt.Кордива ", false}};
  for (const auto& [name, results] : cases) EXPECT_EQ(IsResultsFileName(name), results) << name;
}

}  // namespace
