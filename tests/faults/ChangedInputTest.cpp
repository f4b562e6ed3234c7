// The input changes between the count and the reading: the run still ends normally, every
// progress title shows a share from 0 to 100 per cent, and the results describe what was read.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "app/Form1.h"
#include "tests/faults/FaultRun.h"
#include "tests/support/ResultsText.h"
#include "tests/support/TempDir.h"

namespace {

// Lines of the DOS words "да нет", then `extra` lines of "мир".
std::string Lines(int count, int extra = 0) {
  std::string text;
  for (int i = 0; i < count; ++i) text += "\xA4\xA0 \xAD\xA5\xE2\r\n";
  for (int i = 0; i < extra; ++i) text += "\xAC\xA8\xE0\r\n";
  return text;
}

struct ChangeCase {
  const char* name;
  std::string counted;
  std::string read;
  // One progress title for every line that starts while the lines still to read, as counted,
  // are a multiple of five, also below zero; none when the count found no line.
  int progressTitles;
};

void PrintTo(const ChangeCase& c, std::ostream* out) {
  *out << c.name;
}

class ChangedInput : public testing::TestWithParam<ChangeCase> {};

TEST_P(ChangedInput, RunEndsAndResultsDescribeWhatWasRead) {
  const ChangeCase& c = GetParam();
  TempDir dir;
  const std::string input = dir.Write("changing.txt", c.counted);
  const std::string reference = dir.Write("reference.txt", c.read);
  RunProgram({reference});

  const FaultRun run = RunProgram({input}, [&](ScriptedScreen& screen) {
    // The input is open again for reading by now; rewrite the same file in place.
    screen.AtTitle(StageTitle("Считывание файла"),
                   [&] { std::ofstream(input, std::ios::binary | std::ios::trunc) << c.read; });
  });

  EXPECT_EQ(run.stage, 6);
  EXPECT_EQ(run.exitStatus, Form1::kResultsWritten);
  EXPECT_EQ(run.messages.size(), 2u);
  EXPECT_EQ(ReadFileBytes(input + ".Кордива"), ReadFileBytes(reference + ".Кордива"));
  const std::string prefix = "Работает кордива : Считывание файла осталось ";
  int progressTitles = 0;
  for (const std::string& title : run.titles) {
    if (!title.starts_with(prefix)) continue;
    ++progressTitles;
    ASSERT_TRUE(title.ends_with("%")) << title;
    const auto share =
        ParseReportNumber(title.substr(prefix.size(), title.size() - prefix.size() - 1));
    ASSERT_TRUE(share.has_value()) << title;
    EXPECT_GE(*share, 0) << title;
    EXPECT_LE(*share, 100) << title;
  }
  EXPECT_EQ(progressTitles, c.progressTitles);
}

INSTANTIATE_TEST_SUITE_P(Faults, ChangedInput,
                         // Grown, over several read blocks: 10, 5, 0, -5, ..., -99985 lines left as
                         // lines start. Shrunk: only at 1000.
                         testing::Values(ChangeCase{"Grown", Lines(10), Lines(10, 99990), 20000},
                                         ChangeCase{"Shrunk", Lines(1000), Lines(3), 1},
                                         ChangeCase{"Emptied", Lines(12), "", 0},
                                         ChangeCase{"FilledAfterAnEmptyCount", "", Lines(50), 0}),
                         [](const testing::TestParamInfo<ChangeCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
