// Input names that trip up careless code: the results go beside the input under its full name
// plus the suffix, with the same bytes as for a plain name.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "tests/faults/FaultRun.h"
#include "tests/support/TaleText.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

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

// A results path of PATH_MAX - 1 bytes, the longest the system takes: the temporary file written
// beside it first must not need a longer path.
TEST(UnusualName, AResultsPathAsLongAsTheSystemTakesIsWritten) {
  TempDir dir;
  const std::string suffix = ".Кордива";
  constexpr std::size_t kLongest = PATH_MAX - 1;
  std::string folder = dir.Path().string();
  while (folder.size() + 1 + 200 + 1 + 100 + suffix.size() <= kLongest) {
    folder += "/" + std::string(200, 'd');
  }
  std::filesystem::create_directories(folder);
  const std::string input =
      folder + "/" + std::string(kLongest - folder.size() - 1 - suffix.size(), 'x');
  std::ofstream(input, std::ios::binary) << kTaleDosText;
  ASSERT_EQ((input + suffix).size(), kLongest);

  const FaultRun run = RunProgram({input});

  EXPECT_EQ(run.messages.size(), 2u);
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_EQ(FolderNames(folder),
            (std::set<std::string>{fs::path(input).filename().string(),
                                   fs::path(input).filename().string() + suffix}));
}

}  // namespace
