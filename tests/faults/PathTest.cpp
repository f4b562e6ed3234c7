// Input names that trip up careless code: the results go beside the input under its full name
// plus the suffix, with the same bytes as for a plain name.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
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

// Names unpacked from DOS archives are CP866 bytes, not UTF-8: a message naming such a path shows
// its letters, not question marks, and the program's own UTF-8 suffix stays legible beside them.
struct DosName {
  const char* name;
  std::string folder;  // file system bytes
  std::string file;
  std::string shown;  // the results path below the temporary folder, as the message shows it
};

class DosNamedPath : public testing::TestWithParam<DosName> {};

TEST_P(DosNamedPath, FaultMessageShowsThePathLegibly) {
  TempDir dir;
  const std::filesystem::path folder = dir.Path() / GetParam().folder;
  std::filesystem::create_directories(folder);
  const std::string input = (folder / GetParam().file).string();
  std::ofstream(input, std::ios::binary) << kTaleDosText;
  std::filesystem::create_directory(input + ".Кордива");

  const FaultRun run = RunProgram({input});

  ASSERT_EQ(run.messages.size(), 3u);
  EXPECT_EQ(run.messages[1], WriteFailedText(dir.Path().string() + "/" + GetParam().shown, EISDIR));
}

INSTANTIATE_TEST_SUITE_P(
    Names, DosNamedPath,
    testing::Values(
        // "сказка.txt" in CP866
        DosName{"DosFile", "", "\xE1\xAA\xA0\xA7\xAA\xA0.txt", "сказка.txt.Кордива"},
        // "Тексты" in CP866, "рассказ.txt" in UTF-8
        DosName{"DosFolder", "\x92\xA5\xAA\xE1\xE2\xEB",
                "\xD1\x80\xD0\xB0\xD1\x81\xD1\x81\xD0\xBA\xD0\xB0\xD0\xB7.txt",
                "Тексты/рассказ.txt.Кордива"},
        // "рад ёж.txt" in CP866: its first three bytes alone would pass for UTF-8
        DosName{"DosLettersLikeUtf8", "", "\xE0\xA0\xA4 \xF1\xA6.txt", "рад ёж.txt.Кордива"},
        // box-drawing bytes are no letters
        DosName{"DosBoxDrawing", "", "\xC9\xCD.txt", "??.txt.Кордива"}),
    [](const auto& info) { return std::string(info.param.name); });

// A results path of PATH_MAX - 1 bytes, the longest the system takes, for an input of a
// one-letter name: the temporary file written beside the results first must not need a longer
// path than theirs.
TEST(UnusualName, AResultsPathAsLongAsTheSystemTakesIsWritten) {
  TempDir dir;
  const std::string results = "x.Кордива";
  const std::size_t folderLength = PATH_MAX - 1 - 1 - results.size();
  std::string folder = dir.Path().string();
  while (folder.size() < folderLength) {
    const std::size_t part = std::min<std::size_t>(200, folderLength - folder.size() - 1);
    folder += '/';
    folder.append(part, 'd');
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
