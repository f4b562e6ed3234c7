// Bytes no text file should hold: every run completes and counts by the rules.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "tests/faults/FaultRun.h"
#include "tests/support/ResultsText.h"
#include "tests/support/TempDir.h"
#include "tests/support/WholeRunCheck.h"
#include "words/Cp1251.h"

namespace {

std::string AllByteValues() {
  std::string bytes;
  for (int code = 0; code < 256; ++code) bytes += static_cast<char>(code);
  return bytes;
}

std::string RandomBytes(std::size_t size) {
  std::mt19937 random(866);
  std::string bytes(size, '\0');
  for (char& byte : bytes) byte = static_cast<char>(random());
  return bytes;
}

struct HostileCase {
  const char* name;
  std::string bytes;
  double total;
  long long distinct;
};

void PrintTo(const HostileCase& c, std::ostream* out) {
  *out << c.name;
}

class HostileInput : public testing::TestWithParam<HostileCase> {};

// The whole-run check compares the counts and the word list with a plain reference count.
TEST_P(HostileInput, RunCompletesWithTheCountsOfTheRules) {
  const HostileCase& c = GetParam();
  TempDir dir;
  ASSERT_EQ(CheckWholeRun(c.bytes, dir.Path()), "");
  std::string problem;
  const auto results =
      ParseResultsText(ReadFileBytes((dir.Path() / "input.txt.Кордива").string()), problem);
  ASSERT_TRUE(results.has_value()) << problem;
  if (c.total >= 0) {
    EXPECT_EQ(results->total, c.total);
  }
  if (c.distinct >= 0) {
    EXPECT_EQ(results->distinct, c.distinct);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Faults, HostileInput,
    testing::Values(
        HostileCase{"Empty", "", 0, 0},
        HostileCase{"OnlySeparators", std::string(" ,.;!?0123456789\t-\x1A\x7F\0\xB0\xDB", 22), 0,
                    0},
        HostileCase{"OnlyLineEnds", "\r\n\r\r\n\r\r", 0, 0},
        HostileCase{"OnlyLineFeeds", "\n\n\n\n", 0, 0},
        // "да", NUL, "нет", Ctrl-Z, "мир", then "конец" on a second line: Ctrl-Z ends nothing.
        HostileCase{
            "NulAndCtrlZBetweenWords",
            std::string("\xA4\xA0\0\xAD\xA5\xE2\x1A\xAC\xA8\xE0\r\n\xAA\xAE\xAD\xA5\xE6", 16), 4,
            4},
        // Latin A-Z and a-z (one entry: they differ in case only), DOS А-п, the lone ё that
        // pseudographics share with Windows-1251, and one long run from 192 to 255.
        HostileCase{"AllByteValues", AllByteValues(), 5, 4},
        HostileCase{"BinaryMegabyte", RandomBytes(1 << 20), -1, -1},
        HostileCase{"HundredKilobyteWord", std::string(std::size_t{100} * 1024, '\xA4'), 1, 1}),
    [](const testing::TestParamInfo<HostileCase>& info) { return std::string(info.param.name); });

// Bytes that are no UTF-8 or UTF-16, anywhere, also cut by a block's edge or the file's end: each
// bad byte, unpaired surrogate and odd last byte is one non-letter, so words split there, and
// only there, in whatever blocks the text is read.
TEST(HostileInput, BrokenUtf8AndUtf16AreNonLettersInAnyBlocks) {
  struct Case {
    const char* name;
    std::string bytes;
    TextEncoding encoding;
    std::vector<std::string> words;  // UTF-8, in the results' order
  };
  const std::string utf16Bad = std::string("\xFF\xFE\x34\x04\x30\x04\x3D\xD8", 8) +
                               std::string("\x3D\x04\x35\x04\x00\xDE\x42\x04\x0D\x00", 10) +
                               std::string("\x3C\x04\x38\x04\x40\x04\x3D\xD8", 8);
  const Case cases[] = {
      {"cut at the end", "мир\xD0", TextEncoding::kUtf8, {"Мир"}},
      {"cut inside a line", "ми\xE2\x80р да", TextEncoding::kUtf8, {"Р", "Ми", "Да"}},
      {"overlong forms", "да\xC0\xAFнет\xE0\x80\xAFмир", TextEncoding::kUtf8, {"Да", "Нет", "Мир"}},
      {"surrogates", "да\xED\xA0\x80нет", TextEncoding::kUtf8, {"Да", "Нет"}},
      {"bytes F5 to FF", "да\xF5\xF8\xFC\xFEнет\xFF", TextEncoding::kUtf8, {"Да", "Нет"}},
      {"continuation bytes alone", "\x80да\xBF\x80нет", TextEncoding::kUtf8, {"Да", "Нет"}},
      {"a bad byte after a final hyphen", "пере-\xD0\r\nнос", TextEncoding::kUtf8, {"Нос", "Пере"}},
      {"a byte order mark inside", "да\xEF\xBB\xBFнет", TextEncoding::kUtf8, {"Да", "Нет"}},
      {"unpaired surrogates and an odd byte",
       utf16Bad + "\x01",
       TextEncoding::kUtf16Le,
       {"Т", "Да", "Не", "Мир"}},
  };
  for (const Case& c : cases) {
    for (const std::size_t blockBytes : {1, 2, 3, 5, 64}) {
      SCOPED_TRACE(std::string(c.name) + ", blocks of " + std::to_string(blockBytes));
      TempDir dir;
      ASSERT_EQ(
          CheckWholeRun(c.bytes, dir.Path(), blockBytes, {EncodingChoice::kGiven, c.encoding}), "");
      std::string problem;
      const auto results =
          ParseResultsText(ReadFileBytes((dir.Path() / "input.txt.Кордива").string()), problem);
      ASSERT_TRUE(results.has_value()) << problem;
      std::vector<std::string> words;
      for (const std::string& word : results->words) words.push_back(Utf8FromCp1251(word));
      EXPECT_EQ(words, c.words);
    }
  }
}

TEST(HostileInput, AFileWithNoWordStillGetsItsResults) {
  TempDir dir;
  const std::string input = dir.Write("blank.txt", "\r\n \r\n");
  const FaultRun run = RunProgram({input});
  EXPECT_EQ(Utf8FromCp1251(ReadFileBytes(input + ".Кордива")),
            "\r\nСредняя длинна слова 0\r\nВсего 0 слов\r\n0 разных слов.\r\n\r\n\r\n");
  ASSERT_EQ(run.messages.size(), 2u);
  EXPECT_EQ(run.messages[1], "\r\nСредняя длинна слова 0\r\nВсего 0 слов\r\n0 разных слов.");
}

// One line of many megabytes ("кордива " over and over), made here rather than kept in the
// repository. KORDIVA_BIG_LINE_MB sets its size; 200 unless told otherwise.
TEST(HostileInput, OneVeryLongLine) {
  const char* setting = std::getenv("KORDIVA_BIG_LINE_MB");
  const std::size_t megabytes = setting != nullptr ? std::strtoul(setting, nullptr, 10) : 200;
  const std::string word = "\xAA\xAE\xE0\xA4\xA8\xA2\xA0 ";
  const std::size_t count = megabytes * 1024 * 1024 / word.size();
  TempDir dir;
  std::string text;
  text.reserve(count * word.size());
  for (std::size_t i = 0; i < count; ++i) text += word;
  const std::string input = dir.Write("long.txt", text);
  text = {};

  const FaultRun run = RunProgram({input});
  const std::string n = std::to_string(count);
  EXPECT_EQ(Utf8FromCp1251(ReadFileBytes(input + ".Кордива")),
            "Слов длинной 7 букв " + n +
                " штук. или 100%\r\n\r\nСредняя длинна слова 7\r\n"
                "Всего " +
                n + " слов\r\n1 разных слов.\r\n\r\n\r\nКордива\r\n");
}

}  // namespace
