// Input names that trip up careless code: the results go beside the input under its full name
// plus the suffix, with the same bytes as for a plain name.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "tests/faults/FaultRun.h"
#include "tests/support/TaleText.h"
#include "tests/support/TempDir.h"

namespace {

class UnusualName : public testing::TestWithParam<std::string> {};

TEST_P(UnusualName, ResultsLieBesideTheInput) {
  TempDir dir;
  const std::string plain = dir.Write("plain.txt", kTaleDosText);
  RunProgram({plain});
  const std::string folder = (dir.Path() / "папка с пробелом").string();
  std::filesystem::create_directory(folder);
  const std::string input = folder + "/" + GetParam();
  std::ofstream(input, std::ios::binary) << kTaleDosText;

  const FaultRun run = RunProgram({input});

  EXPECT_EQ(run.messages.size(), 2u);
  EXPECT_EQ(ReadFileBytes(input + ".Кордива"), ReadFileBytes(plain + ".Кордива"));
  EXPECT_EQ(FolderNames(folder), (std::set<std::string>{GetParam(), GetParam() + ".Кордива"}));
}

INSTANTIATE_TEST_SUITE_P(Paths, UnusualName,
                         testing::Values("имя с пробелами.txt", "Сказка", "-n", "--help.txt",
                                         "\"quoted\" 'name'.txt", "$(rm -rf x);`x`.txt",
                                         "back\\slash*?.txt", "line\nbreak.txt", " ",
                                         "tale.txt.Кордива"));

TEST(UnusualName, ResultsNameTakenByAFolderIsToldAndTheFolderKept) {
  TempDir dir;
  const std::string input = dir.Write("-сказка.txt", kTaleDosText);
  std::filesystem::create_directory(input + ".Кордива");
  std::ofstream(input + ".Кордива/inside.txt") << "kept";

  const FaultRun run = RunProgram({input});

  ASSERT_EQ(run.messages.size(), 3u);
  EXPECT_EQ(run.messages[1], "Не удалось записать файл результатов\r\n" + input +
                                 ".Кордива\r\n\r\nПричина: Is a directory\r\n\r\n"
                                 "Результаты не сохранены, отчёт будет показан на экране.");
  EXPECT_EQ(ReadFileBytes(input + ".Кордива/inside.txt"), "kept");
  EXPECT_EQ(FolderNames(dir.Path()), (std::set<std::string>{"-сказка.txt", "-сказка.txt.Кордива"}));
}

// A results path of PATH_MAX - 1 bytes, the longest the system takes, for an input of a
// one-letter name: the temporary file written beside the results first must not need a longer
// path than theirs.
TEST(UnusualName, AResultsPathAsLongAsTheSystemTakesIsWritten) {
  TempDir dir;
  const std::string results = "x.Кордива";
  const std::size_t folderLength = PATH_MAX - 1 - 1 - results.size();
  std::string folder = dir.Path().string();
  while (folder.size() < folderLength) {
    folder += "/" + std::string(std::min<std::size_t>(200, folderLength - folder.size() - 1), 'd');
  }
  std::filesystem::create_directories(folder);
  const std::string input = folder + "/x";
  std::ofstream(input, std::ios::binary) << kTaleDosText;
  ASSERT_EQ((input + ".Кордива").size(), std::size_t{PATH_MAX - 1});

  const FaultRun run = RunProgram({input});

  EXPECT_EQ(run.messages.size(), 2u);
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_EQ(FolderNames(folder), (std::set<std::string>{"x", results}));
}

}  // namespace
