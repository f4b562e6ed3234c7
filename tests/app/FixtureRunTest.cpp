// Whole runs on the fixtures: each input gives exactly its results file and progress titles.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/Form1.h"
#include "platform/headless/ScriptedScreen.h"
#include "tests/support/TempDir.h"
#include "words/Cp1251.h"

namespace {

// The parameters are the stems of every ".txt" in the fixtures folder, sorted so the cases come in
// a fixed order. Each stem also names its ".txt.expected" and ".titles" files.
std::vector<std::string> FixtureNames() {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(KORDIVA_FIXTURES_DIR)) {
    if (entry.path().extension() == ".txt") names.push_back(entry.path().stem().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

class FixtureRun : public testing::TestWithParam<std::string> {};

TEST_P(FixtureRun, ResultsFileAndProgressTitlesMatch) {
  const std::filesystem::path fixtures(KORDIVA_FIXTURES_DIR);
  const std::string name = GetParam();
  TempDir dir;
  const std::string input =
      dir.Write(name + ".txt", ReadFileBytes((fixtures / (name + ".txt")).string()));

  ScriptedScreen screen;
  screen.dialogAnswers = {input};
  // Made without an input, the form takes its file from the open dialog, which the scripted screen
  // answers with the copy.
  Form1 form(screen);
  screen.RunToEnd();

  EXPECT_EQ(ReadFileBytes(input + ".Кордива"),
            ReadFileBytes((fixtures / (name + ".txt.expected")).string()));

  const std::string prefix = "Работает кордива : ";
  std::string progress;
  // Only titles containing "осталось" are kept, one per line, with the fixed prefix cut off. Stage
  // titles without it do not enter the comparison.
  for (const auto& title : screen.titles) {
    const std::string text = Utf8FromCp1251(title);
    if (text.find("осталось") != std::string::npos) progress += text.substr(prefix.size()) + "\n";
  }
  EXPECT_EQ(progress, ReadFileBytes((fixtures / (name + ".titles")).string()));
}

INSTANTIATE_TEST_SUITE_P(Fixtures, FixtureRun, testing::ValuesIn(FixtureNames()));

}  // namespace
