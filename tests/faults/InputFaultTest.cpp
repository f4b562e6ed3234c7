// An input that cannot be opened, reopened or read: told plainly, and no results are written.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include "tests/faults/FaultRun.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// DOS text "Я иду домой".
const std::string kText = "\x9F \xA8\xA4\xE3 \xA4\xAE\xAC\xAE\xA9\r\n";

TEST(InputFault, AFileThatCannotBeOpenedIsToldAndTheDialogComesBack) {
  TempDir dir;
  const std::string missing = (dir.Path() / "Сказка о рыбаке.txt").string();
  const std::string input = dir.Write("tale.txt", kText);
  const FaultRun run = RunProgram({"", missing, "", input});

  ASSERT_EQ(run.messages.size(), 3u);  // notice, the failure, the report
  EXPECT_EQ(run.messages[1], "Не удалось открыть файл\r\n" + missing +
                                 "\r\n\r\nПричина: No such file or directory\r\n\r\n"
                                 "Выберите другой файл.");
  EXPECT_EQ(run.dialogs, 4u);
  EXPECT_EQ(run.stage, 6);
  EXPECT_TRUE(fs::exists(input + ".Кордива"));
  EXPECT_FALSE(fs::exists(missing + ".Кордива"));
}

// The reason comes from the system in the user's language when it has one.
TEST(InputFault, TheReasonFollowsTheUsersLanguage) {
  const std::string before = std::setlocale(LC_ALL, nullptr);
  if (std::setlocale(LC_ALL, "ru_RU.UTF-8") == nullptr) GTEST_SKIP() << "no ru_RU.UTF-8 locale";
  TempDir dir;
  const std::string missing = (dir.Path() / "нет.txt").string();
  const FaultRun run = RunProgram({missing, dir.Write("tale.txt", kText)});
  std::setlocale(LC_ALL, before.c_str());
  ASSERT_GE(run.messages.size(), 2u);
  EXPECT_NE(run.messages[1].find("Причина: Нет такого файла или каталога"), std::string::npos)
      << run.messages[1];
}

// File modes stop every user but root; ctest runs this again as user nobody.
TEST(InputFault, UnreadableFileIsToldAndTheDialogComesBack) {
  if (geteuid() == 0) {
    if (std::getenv("KORDIVA_EXPECT_UNPRIVILEGED") != nullptr) FAIL() << "still running as root";
    GTEST_SKIP() << "root ignores file modes";
  }
  TempDir dir;
  const std::string locked = dir.Write("закрыт.txt", kText);
  fs::permissions(locked, fs::perms::none);
  const std::string input = dir.Write("tale.txt", kText);
  const FaultRun run = RunProgram({locked, input});

  ASSERT_EQ(run.messages.size(), 3u);
  EXPECT_EQ(run.messages[1], OpenFailedText(locked, EACCES));
  EXPECT_EQ(run.stage, 6);
  EXPECT_FALSE(fs::exists(locked + ".Кордива"));
}

struct StopCase {
  const char* name;
  // Choose a folder instead of the file: it opens, but cannot be read.
  bool chooseFolder;
  // Done to the input at the start of counting, when it is already open from the choice.
  std::function<void(const std::string& input)> whileCounting;
  std::function<std::string(const std::string& chosen)> message;
  std::int64_t stage;
  // Names the fault leaves behind beside the input.
  std::set<std::string> namesAfter;
};

void PrintTo(const StopCase& c, std::ostream* out) {
  *out << c.name;
}

class InputStops : public testing::TestWithParam<StopCase> {};

TEST_P(InputStops, TheRunEndsWithAMessageAndWritesNoResults) {
  const StopCase& c = GetParam();
  TempDir dir;
  const std::string input = dir.Write("tale.txt", kText);
  dir.Write("tale.txt.Кордива", "earlier results");
  std::filesystem::create_directory(dir.Path() / "папка");
  const std::string chosen = c.chooseFolder ? (dir.Path() / "папка").string() : input;

  const FaultRun run = RunProgram({chosen}, [&](ScriptedScreen& screen) {
    if (!c.whileCounting) return;
    screen.AtTitle(StageTitle("Расчёт размера файла"), [&] { c.whileCounting(input); });
  });

  EXPECT_EQ(run.stage, c.stage);
  EXPECT_TRUE(run.ended);
  EXPECT_FALSE(run.visibleAtEnd);
  ASSERT_EQ(run.messages.size(), 2u);
  EXPECT_EQ(run.messages[1], c.message(chosen));
  EXPECT_EQ(FolderNames(dir.Path()), c.namesAfter);
  EXPECT_EQ(ReadFileBytes(input + ".Кордива"), "earlier results");
}

INSTANTIATE_TEST_SUITE_P(
    Faults, InputStops,
    testing::Values(StopCase{"ReadErrorWhileCounting",
                             true,
                             nullptr,
                             [](const std::string& path) { return ReadFailedText(path, EISDIR); },
                             3,
                             {"tale.txt", "tale.txt.Кордива", "папка"}},
                    StopCase{"VanishedBeforeTheSecondOpening",
                             false,
                             [](const std::string& input) { fs::remove(input); },
                             [](const std::string& path) { return ReopenFailedText(path, ENOENT); },
                             3,
                             {"tale.txt.Кордива", "папка"}},
                    StopCase{"ReadErrorWhileReadingWords",
                             false,
                             [](const std::string& input) {
                               fs::rename(input, input + ".moved");
                               fs::create_directory(
                                   input);  // opens for the second pass, cannot be read
                             },
                             [](const std::string& path) { return ReadFailedText(path, EISDIR); },
                             4,
                             {"tale.txt", "tale.txt.moved", "tale.txt.Кордива", "папка"}}),
    [](const testing::TestParamInfo<StopCase>& info) { return std::string(info.param.name); });

}  // namespace
