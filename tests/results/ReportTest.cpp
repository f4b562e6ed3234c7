/*
 * Tests BuildReport on word tables filled in the test: each word is turned from UTF-8 into CP1251
 * before it goes into the table, the report is built with CRLF line ends, and its text is turned
 * back into UTF-8 so that the expected lines can be written plainly. The cases cover example
 * lines, shares, averages and their rounding, the empty text, the order of the lengths, and the
 * shares vector kept for the picture.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "results/Report.h"
#include "tests/support/TaleText.h"
#include "words/Cp1251.h"

namespace {

// Builds a table from UTF-8 words and returns the whole report text in UTF-8, with CRLF line ends.
std::string Report(const std::vector<std::string_view>& words) {
  WordTable table;
  for (const auto word : words) table.AddWord(Cp1251FromUtf8(word));
  return Utf8FromCp1251(BuildReport(table, "\r\n").text);
}

TEST(Report, ExampleLinesForLengthsMetOnce) {
  EXPECT_EQ(Report({"Я", "иду", "домой"}), kTaleReport);
}

// Four words but three different ones, since "мама" comes twice, so the last line reads 3.
TEST(Report, NoExampleForARepeatedLength) {
  EXPECT_EQ(Report({"мама", "мыла", "раму", "мама"}),
            "Слов длинной 4 букв 4 штук. или 100%\r\n"
            "\r\n"
            "Средняя длинна слова 4\r\n"
            "Всего 4 слов\r\n"
            "3 разных слов.");
  // Two occurrences of one word still give no example.
  EXPECT_EQ(Report({"да", "да"}).find("Например"), std::string::npos);
}

TEST(Report, AverageIsRoundedThroughFourDecimals) {
  // 100000 words, 412501 letters: 4.12501 -> 4.1250 -> 412.5 hundredths -> 412.
  WordTable table;
  const std::string five = Cp1251FromUtf8("абвгд");
  const std::string four = Cp1251FromUtf8("абвг");
  for (int i = 0; i < 12501; ++i) table.AddWord(five);
  for (int i = 0; i < 87499; ++i) table.AddWord(four);
  const std::string report = Utf8FromCp1251(BuildReport(table, "\r\n").text);
  EXPECT_NE(report.find("Средняя длинна слова 4.12\r\n"), std::string::npos) << report;
}

TEST(Report, SmallSharesHaveNoLeadingZero) {
  // 1 word of length 2 among 1429: 0.0699... per cent rounds to .07.
  WordTable table;
  table.AddWord("ab");
  for (int i = 0; i < 1428; ++i) table.AddWord("abc");
  const std::string report = Utf8FromCp1251(BuildReport(table, "\r\n").text);
  EXPECT_EQ(report.substr(0, report.find("\r\n")), "Слов длинной 2 букв 1 штук. или .07%");
  EXPECT_NE(report.find("Слов длинной 3 букв 1428 штук. или 99.93%"), std::string::npos);
}

TEST(Report, SharesRoundAnExactHalfToEven) {
  // 1 word in 32 is exactly 3.125 per cent: 312.5 hundredths go to 312; 31 in 32 are 96.875 per
  // cent, and 9687.5 hundredths go to 9688.
  WordTable table;
  table.AddWord("a");
  for (int i = 0; i < 31; ++i) table.AddWord("ab");
  const std::string report = Utf8FromCp1251(BuildReport(table, "\r\n").text);
  EXPECT_EQ(report.substr(0, report.find("\r\n")), "Слов длинной 1 букв 1 штук. или 3.12%");
  EXPECT_NE(report.find("Слов длинной 2 букв 31 штук. или 96.88%"), std::string::npos) << report;
}

// With no words there are no length lines at all, so the text starts with the blank line that
// comes before the average.
TEST(Report, ATextWithoutWordsReportsZeros) {
  EXPECT_EQ(Report({}),
            "\r\n"
            "Средняя длинна слова 0\r\n"
            "Всего 0 слов\r\n"
            "0 разных слов.");
}

// The words come as lengths 5, 1 and 7, yet the lines come out in increasing length. The average
// is 13 letters over 3 words, 4.333..., which is written as 4.33.
TEST(Report, LengthsWithoutWordsAreSkippedInOrder) {
  const std::string report = Report({"пятьб", "а", "семьабв"});
  const auto one = report.find("длинной 1 ");
  const auto five = report.find("длинной 5 ");
  const auto seven = report.find("длинной 7 ");
  EXPECT_LT(one, five);
  EXPECT_LT(five, seven);
  EXPECT_EQ(report.find("длинной 2 "), std::string::npos);
  EXPECT_NE(report.find("Средняя длинна слова 4.33"), std::string::npos);
}

// The picture's shares are the numbers of the length lines, in their order, with the lengths
// that occur only; the text is the report's.
TEST(Report, SharesForThePictureAreThoseOfTheLengthLines) {
  // Each share is the word count over 1429, rounded to hundredths: 1 gives 0.0699... and so 0.07,
  // 31 gives 2.169... and so 2.17, and 1396 gives 97.69.
  WordTable table;
  table.AddWord("a");
  for (int i = 0; i < 31; ++i) table.AddWord("ab");
  table.AddWord("abcdefg");
  for (int i = 0; i < 1396; ++i) table.AddWord("abcde");
  const ::Report report = BuildReport(table, "\r\n");
  // 1, 31, 1396 and 1 of 1429 words.
  EXPECT_EQ(report.shares, (std::vector<LengthShare>{{1, 0.07}, {2, 2.17}, {5, 97.69}, {7, 0.07}}));
  EXPECT_NE(Utf8FromCp1251(report.text).find("Слов длинной 2 букв 31 штук. или 2.17%"),
            std::string::npos);

  // An empty table gives no shares, so the picture has nothing to draw.
  EXPECT_TRUE(BuildReport(WordTable(), "\r\n").shares.empty());
  WordTable tale;
  // Each of the three lengths is one word in three, which is 33.33 after rounding.
  for (const char* word : {"Я", "иду", "домой"}) tale.AddWord(Cp1251FromUtf8(word));
  EXPECT_EQ(BuildReport(tale, "\r\n").shares,
            (std::vector<LengthShare>{{1, 33.33}, {3, 33.33}, {5, 33.33}}));
}

}  // namespace
