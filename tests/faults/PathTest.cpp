// Input names that trip up careless code: the results go beside the input under its full name
// plus the suffix, with the same bytes as for a plain name.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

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
        // "Тексты" in CP866, "ёлка ђаџ.txt" in UTF-8: ё and ђ..џ (D1 91..D1 9F) are UTF-8 letters
        // too, the next (D1 A0, U+0460) already DOS bytes
        DosName{"DosFolderUtf8LettersAfterYa", "\x92\xA5\xAA\xE1\xE2\xEB",
                "\xD1\x91\xD0\xBB\xD0\xBA\xD0\xB0 \xD1\x92\xD0\xB0\xD1\x9F\xD1\xA0.txt",
                "Тексты/ёлка ђаџ?а.txt.Кордива"},
        // "рад ёж.txt" in CP866: its first three bytes alone would pass for UTF-8
        DosName{"DosLettersLikeUtf8", "", "\xE0\xA0\xA4 \xF1\xA6.txt", "рад ёж.txt.Кордива"},
        // box-drawing bytes are no letters
        DosName{"DosBoxDrawing", "", "\xC9\xCD.txt", "??.txt.Кордива"},
        // Byte sequences shaped like UTF-8 that UTF-8 forbids are read as DOS bytes too: "/" in
        // two bytes and "а" in two, NUL in three, a UTF-16 surrogate, past U+10FFFF.
        DosName{"OverlongSlash", "", "\xC0\xAF.txt", "?п.txt.Кордива"},
        DosName{"OverlongLetter", "", "\xC1\xA0.txt", "?а.txt.Кордива"},
        DosName{"OverlongNul", "", "\xE0\x80\x80.txt", "рАА.txt.Кордива"},
        DosName{"Surrogate", "", "\xED\xA0\x80.txt", "эаА.txt.Кордива"},
        DosName{"BeyondUnicode", "", "\xF4\x90\x80\x80.txt", "?РАА.txt.Кордива"}),
    [](const auto& info) { return std::string(info.param.name); });

// Results paths at and past the longest path the system takes in one piece (PATH_MAX), for an
// input of a one-letter name: the results are found one folder at a time, and the temporary file
// written beside them first must not need a longer path than theirs. Past it, the user's own link
// at the results name is followed like anywhere else.
struct LongPathCase {
  const char* name;
  // The length of the results path.
  std::size_t length;
  bool linkAtTheResultsName;
};

void PrintTo(const LongPathCase& c, std::ostream* out) {
  *out << c.name;
}

class LongResultsPath : public testing::TestWithParam<LongPathCase> {};

// The bytes of `name` in `folder`, read without a path as long as theirs.
std::string ReadInFolder(const std::string& folder, const std::string& name) {
  const int open = ::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  const int file = ::openat(open, name.c_str(), O_RDONLY | O_CLOEXEC);
  std::string bytes;
  char buffer[4096];
  for (ssize_t count = 0; file >= 0 && (count = ::read(file, buffer, sizeof buffer)) > 0;) {
    bytes.append(buffer, static_cast<std::size_t>(count));
  }
  ::close(file);
  ::close(open);
  return bytes;
}

TEST_P(LongResultsPath, IsWritten) {
  const LongPathCase& c = GetParam();
  TempDir dir;
  const std::string results = "x.Кордива";
  const std::size_t folderLength = c.length - 1 - results.size();
  std::string folder = dir.Path().string();
  while (folder.size() < folderLength) {
    const std::size_t part = std::min<std::size_t>(200, folderLength - folder.size() - 1);
    folder += '/';
    folder.append(part, 'd');
  }
  std::filesystem::create_directories(folder);
  const std::string input = folder + "/x";
  std::ofstream(input, std::ios::binary) << kTaleDosText;
  ASSERT_EQ((input + ".Кордива").size(), c.length);
  const std::string plain = dir.Write("plain.txt", kTaleDosText);
  RunProgram({plain});
  std::set<std::string> names{"x", results};
  std::string written = results;
  if (c.linkAtTheResultsName) {
    const int open = ::open(folder.c_str(), O_PATH | O_CLOEXEC);
    ASSERT_EQ(::symlinkat("x.results", open, results.c_str()), 0);
    ::close(open);
    names.insert(written = "x.results");
  }

  const FaultRun run = RunProgram({input});

  EXPECT_EQ(run.messages.size(), 2u) << run.messages.back();
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_EQ(FolderNames(folder), names);
  EXPECT_EQ(ReadInFolder(folder, written), ReadFileBytes(plain + ".Кордива"));
}

INSTANTIATE_TEST_SUITE_P(
    Paths, LongResultsPath,
    testing::Values(LongPathCase{"AsLongAsTheSystemTakes", PATH_MAX - 1, false},
                    LongPathCase{"LongerThanTheSystemTakes", PATH_MAX + 11, false},
                    LongPathCase{"LongerWithTheUsersLinkAtTheResultsName", PATH_MAX + 11, true}),
    [](const testing::TestParamInfo<LongPathCase>& info) { return std::string(info.param.name); });

}  // namespace
