// An input that cannot be opened, reopened or read: told plainly, and no results are written.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include "app/Form1.h"
#include "tests/faults/FaultRun.h"
#include "tests/support/TaleText.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// Reading this file fails at its first byte with a real input/output error.
const std::string kUnreadable = "/proc/self/mem";

TEST(InputFault, AMissingFileIsToldAndTheDialogComesBack) {
  TempDir dir;
  const std::string missing = (dir.Path() / "Сказка о рыбаке.txt").string();
  const std::string input = dir.Write("tale.txt", kTaleDosText);
  const FaultRun run = RunProgram({"", missing, "", input});

  ASSERT_EQ(run.messages.size(), 3u);  // notice, the failure, the report
  EXPECT_EQ(run.messages[1], "Не удалось открыть файл\r\n" + missing +
                                 "\r\n\r\nПричина: No such file or directory\r\n\r\n"
                                 "Выберите другой файл.");
  EXPECT_EQ(run.dialogs, 4u);
  EXPECT_EQ(run.stage, 6);
  EXPECT_EQ(run.exitStatus, Form1::kResultsWritten);
  EXPECT_TRUE(fs::exists(input + ".Кордива"));
  EXPECT_FALSE(fs::exists(missing + ".Кордива"));
}

// A folder cannot be read, and a pipe would keep the program waiting for a writer for ever.
TEST(InputFault, OnlyARegularFileIsTaken) {
  TempDir dir;
  const std::string folder = (dir.Path() / "папка").string();
  fs::create_directory(folder);
  const std::string pipe = (dir.Path() / "канал").string();
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0666), 0);
  const std::string input = dir.Write("tale.txt", kTaleDosText);
  const FaultRun run = RunProgram({folder, pipe, input});

  ASSERT_EQ(run.messages.size(), 4u);
  EXPECT_EQ(run.messages[1], OpenFailedText(folder, EISDIR));
  EXPECT_EQ(run.messages[2], "Не удалось открыть файл\r\n" + pipe +
                                 "\r\n\r\nПричина: это не обычный файл, а устройство или канал"
                                 "\r\n\r\nВыберите другой файл.");
  EXPECT_EQ(run.stage, 6);
  EXPECT_EQ(run.exitStatus, Form1::kResultsWritten);
}

// File modes stop every user but root; ctest runs this again as user nobody.
TEST(InputFault, UnreadableFileIsToldAndTheDialogComesBack) {
  if (geteuid() == 0) {
    if (std::getenv("KORDIVA_EXPECT_UNPRIVILEGED") != nullptr) FAIL() << "still running as root";
    GTEST_SKIP() << "root ignores file modes";
  }
  TempDir dir;
  const std::string locked = dir.Write("закрыт.txt", kTaleDosText);
  fs::permissions(locked, fs::perms::none);
  const std::string input = dir.Write("tale.txt", kTaleDosText);
  const FaultRun run = RunProgram({locked, input});

  ASSERT_EQ(run.messages.size(), 3u);
  EXPECT_EQ(run.messages[1], OpenFailedText(locked, EACCES));
  EXPECT_EQ(run.stage, 6);
  EXPECT_EQ(run.exitStatus, Form1::kResultsWritten);
  EXPECT_FALSE(fs::exists(locked + ".Кордива"));
}

// The reason comes from the system in the user's language when it has one.
TEST(InputFault, TheReasonFollowsTheUsersLanguage) {
  const std::string before = std::setlocale(LC_ALL, nullptr);
  if (std::setlocale(LC_ALL, "ru_RU.UTF-8") == nullptr) GTEST_SKIP() << "no ru_RU.UTF-8 locale";
  TempDir dir;
  const std::string missing = (dir.Path() / "нет.txt").string();
  const FaultRun run = RunProgram({missing, dir.Write("tale.txt", kTaleDosText)});
  std::setlocale(LC_ALL, before.c_str());
  ASSERT_GE(run.messages.size(), 2u);
  EXPECT_NE(run.messages[1].find("Причина: Нет такого файла или каталога"), std::string::npos)
      << run.messages[1];
}

struct StopCase {
  const char* name;
  // Choose the unreadable file instead of the input.
  bool chooseUnreadable;
  // Done to the input at the start of counting, when it is already open from the choice.
  std::function<void(const std::string& input)> whileCounting;
  std::function<std::string(const std::string& chosen)> message;
  std::int64_t stage;
  // Names the fault leaves beside the input.
  std::set<std::string> namesAfter;
};

void PrintTo(const StopCase& c, std::ostream* out) {
  *out << c.name;
}

class InputStops : public testing::TestWithParam<StopCase> {};

TEST_P(InputStops, TheRunEndsWithAMessageAndWritesNoResults) {
  const StopCase& c = GetParam();
  TempDir dir;
  const std::string input = dir.Write("tale.txt", kTaleDosText);
  dir.Write("tale.txt.Кордива", "earlier results");
  const std::string chosen = c.chooseUnreadable ? kUnreadable : input;

  const FaultRun run = RunProgram({chosen}, [&](ScriptedScreen& screen) {
    if (!c.whileCounting) return;
    screen.AtTitle(StageTitle("Расчёт размера файла"), [&] { c.whileCounting(input); });
  });

  EXPECT_EQ(run.stage, c.stage);
  EXPECT_EQ(run.exitStatus, Form1::kRunStopped);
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
                             [](const std::string& path) { return ReadFailedText(path, EIO); },
                             3,
                             {"tale.txt", "tale.txt.Кордива"}},
                    StopCase{"VanishedBeforeTheSecondOpening",
                             false,
                             [](const std::string& input) { fs::remove(input); },
                             [](const std::string& path) { return ReopenFailedText(path, ENOENT); },
                             3,
                             {"tale.txt.Кордива"}},
                    StopCase{"TurnedIntoAFolderBeforeTheSecondOpening",
                             false,
                             [](const std::string& input) {
                               fs::remove(input);
                               fs::create_directory(input);
                             },
                             [](const std::string& path) { return ReopenFailedText(path, EISDIR); },
                             3,
                             {"tale.txt", "tale.txt.Кордива"}},
                    // Opening a pipe for reading would wait for a writer for ever.
                    StopCase{"TurnedIntoAPipeBeforeTheSecondOpening",
                             false,
                             [](const std::string& input) {
                               fs::remove(input);
                               ::mkfifo(input.c_str(), 0666);
                             },
                             [](const std::string& path) {
                               return ReopenFailedText(path, kNotARegularFile);
                             },
                             3,
                             {"tale.txt", "tale.txt.Кордива"}},
                    StopCase{"ReadErrorWhileReadingWords",
                             false,
                             [](const std::string& input) {
                               fs::remove(input);
                               fs::create_symlink(kUnreadable,
                                                  input);  // what the second opening finds
                             },
                             [](const std::string& path) { return ReadFailedText(path, EIO); },
                             4,
                             {"tale.txt", "tale.txt.Кордива"}}),
    [](const testing::TestParamInfo<StopCase>& info) { return std::string(info.param.name); });

}  // namespace
