// The all-or-nothing writer on Windows: what it replaces, what it refuses, and that nothing is
// left behind.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include "platform/files/ReplacingFile.h"
#include "platform/files/win32/Win32Handle.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

namespace {

Status WriteAll(const std::string& target, const std::string& keep, const std::string& bytes) {
  ReplacingFile file(target, keep);
  if (Status opened = file.Open(); !opened.Ok()) return opened;
  file.Write(bytes);
  return file.Commit();
}

TEST(ReplacingFileWin32, WritesAndReplacesInAFolderWithACyrillicName) {
  TempDir dir;
  fs::create_directory(dir.Path() / PathFromUtf8("Тексты для проверки"));
  const std::string target = Utf8FromPath(dir.Path() / PathFromUtf8("Тексты для проверки") /
                                          PathFromUtf8("сказка.txt.Кордива"));
  const std::string big(3 << 20, 'x');
  for (const std::string& bytes : {std::string("first\r\n"), "second" + big}) {
    const Status written = WriteAll(target, "", bytes);
    ASSERT_TRUE(written.Ok()) << written.Reason();
    EXPECT_EQ(ReadFileBytes(target), bytes);
    EXPECT_EQ(FolderNames(dir.Path() / PathFromUtf8("Тексты для проверки")),
              std::set<std::string>{"сказка.txt.Кордива"});
  }
}

TEST(ReplacingFileWin32, WritesAtAPathLongerThanWindowsOldLimit) {
  TempDir dir;
  fs::path folder = dir.Path();
  for (int level = 0; level < 6; ++level) folder /= std::string(50, 'd');
  fs::create_directories(folder);
  const fs::path target = folder / PathFromUtf8("results.Кордива");
  ASSERT_GT(target.wstring().size(), 260U);
  const Status written = WriteAll(Utf8FromPath(target), "", "long");
  ASSERT_TRUE(written.Ok()) << written.Reason();
  EXPECT_EQ(ReadFileBytes(Utf8FromPath(target)), "long");
}

// Each refusal comes before anything is written: the folder holds what it held.
TEST(ReplacingFileWin32, RefusesWhatMustNotBeReplaced) {
  TempDir dir;
  const std::string input = dir.Write("input.txt", "input");
  const std::string target = Utf8FromPath(dir.Path() / "results");
  const struct {
    const char* what;
    std::function<bool()> plant;
    std::string reason;
  } cases[] = {
      {"a folder", [&] { return fs::create_directory(PathFromUtf8(target)); }, "Is a directory"},
      {"a second name of the input",
       [&] {
         return CreateHardLinkW(PathFromUtf8(target).c_str(), PathFromUtf8(input).c_str(),
                                nullptr) != 0;
       },
       "это тот же файл, что и исходный"},
      {"a read-only file",
       [&] {
         dir.Write("results", "old");
         return SetFileAttributesW(PathFromUtf8(target).c_str(), FILE_ATTRIBUTE_READONLY) != 0;
       },
       "Permission denied"},
  };
  for (const auto& [what, plant, reason] : cases) {
    SCOPED_TRACE(what);
    ASSERT_TRUE(plant());
    const std::set<std::string> before = FolderNames(dir.Path());
    const Status written = WriteAll(target, input, "new");
    EXPECT_FALSE(written.Ok());
    EXPECT_EQ(written.Reason(), reason);
    EXPECT_EQ(FolderNames(dir.Path()), before);
    EXPECT_EQ(ReadFileBytes(input), "input");
    SetFileAttributesW(PathFromUtf8(target).c_str(), FILE_ATTRIBUTE_NORMAL);
    fs::remove(PathFromUtf8(target));
  }
}

// Names that Windows takes for something else than the file they spell: a device's name, also
// with an extension, and a name with a dot or a space at its end, which Windows drops, so that
// the results would be written under another name. Refused before anything is written.
TEST(ReplacingFileWin32, RefusesNamesWindowsTakesForOthers) {
  TempDir dir;
  const std::string device = "это не обычный файл, а устройство или канал";
  const std::string dropped = "в конце имени точка или пробел, а Windows их отбрасывает";
  const struct {
    const char* name;
    std::string reason;
  } cases[] = {
      {"COM1", device},
      {"nul.txt.Кордива", device},
      {"results.", dropped},
      {"results ", dropped},
  };
  for (const auto& [name, reason] : cases) {
    SCOPED_TRACE(name);
    const Status written = WriteAll(Utf8FromPath(dir.Path() / PathFromUtf8(name)), "", "new");
    EXPECT_FALSE(written.Ok());
    EXPECT_EQ(written.Reason(), reason);
    EXPECT_TRUE(FolderNames(dir.Path()).empty());
  }
}

// A symbolic link at the results name could lead anywhere: it is refused, not followed.
TEST(ReplacingFileWin32, RefusesALinkAtTheName) {
  TempDir dir;
  const std::string elsewhere = dir.Write("elsewhere", "old");
  const std::string target = Utf8FromPath(dir.Path() / "results");
  CreateSymbolicLinkW(PathFromUtf8(target).c_str(), PathFromUtf8(elsewhere).c_str(),
                      SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE);
  // Wine answers that it made the link but makes none; Windows needs developer mode or a right.
  const DWORD attributes = GetFileAttributesW(PathFromUtf8(target).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) {
    GTEST_SKIP() << "this system made no symbolic link";
  }
  const Status written = WriteAll(target, "", "new");
  EXPECT_FALSE(written.Ok());
  EXPECT_EQ(written.Reason(), "это ссылка, а через ссылку результаты не записываются");
  EXPECT_EQ(ReadFileBytes(elsewhere), "old");
  EXPECT_EQ(FolderNames(dir.Path()), (std::set<std::string>{"elsewhere", "results"}));
}

// A failure after the temporary file was made (here the name taken by a folder meanwhile) leaves
// no temporary file, and dropping the writer without Commit leaves none either.
TEST(ReplacingFileWin32, TheTemporaryFileIsRemovedOnEveryFailure) {
  TempDir dir;
  const std::string target = Utf8FromPath(dir.Path() / "results");
  {
    ReplacingFile file(target, "");
    ASSERT_TRUE(file.Open().Ok());
    file.Write("never committed");
    EXPECT_EQ(FolderNames(dir.Path()).size(), 1U);
  }
  EXPECT_TRUE(FolderNames(dir.Path()).empty());

  ReplacingFile file(target, "");
  ASSERT_TRUE(file.Open().Ok());
  file.Write("new");
  fs::create_directory(PathFromUtf8(target));
  EXPECT_FALSE(file.Commit().Ok());
  EXPECT_EQ(FolderNames(dir.Path()), std::set<std::string>{"results"});
  EXPECT_TRUE(fs::is_directory(PathFromUtf8(target)));
}

// The temporary files that copies on Windows left behind: the next write in their folder removes
// each one that no running copy holds, and nothing else. A Linux copy's temporary file stays,
// since Windows cannot see whether it is still being written.
TEST(ReplacingFileWin32, RemovesOnlyLeftoversNobodyHolds) {
  TempDir dir;
  const std::string leftover = "Кордива-недописано-Windows-0badf00d.tmp";
  const std::string held = "Кордива-недописано-Windows-0000beef.tmp";
  const std::string linuxs = "Кордива-недописано-0badf00d.tmp";
  const std::string folder = "Кордива-недописано-Windows-00000001.tmp";
  dir.Write(leftover, "half of the results");
  dir.Write("Кордива-недописано-Windows-00000000.tmp", "");
  dir.Write(linuxs, "being written on Linux");
  fs::create_directory(dir.Path() / PathFromUtf8(folder));
  // As a running copy holds its own: open, shared with nobody.
  const Win32Handle holder(CreateFileW((dir.Path() / PathFromUtf8(held)).c_str(),
                                       GENERIC_WRITE | DELETE, 0, nullptr, CREATE_NEW,
                                       FILE_ATTRIBUTE_NORMAL, nullptr));
  ASSERT_TRUE(holder.IsOpen());

  const std::string target = Utf8FromPath(dir.Path() / "results");
  const Status written = WriteAll(target, "", "new");

  ASSERT_TRUE(written.Ok()) << written.Reason();
  EXPECT_EQ(FolderNames(dir.Path()), (std::set<std::string>{held, linuxs, folder, "results"}));
  EXPECT_EQ(ReadFileBytes(Utf8FromPath(dir.Path() / PathFromUtf8(linuxs))),
            "being written on Linux");
}

// Two copies writing results in one folder at once: the second never takes the first one's
// temporary file for a leftover.
TEST(ReplacingFileWin32, ARunningCopysTemporaryFileStays) {
  TempDir dir;
  const std::string first = Utf8FromPath(dir.Path() / "first");
  ReplacingFile running(first, "");
  ASSERT_TRUE(running.Open().Ok());
  running.Write(std::string(1 << 20, 'x'));

  const Status second = WriteAll(Utf8FromPath(dir.Path() / "second"), "", "second");
  const Status firstDone = running.Commit();

  ASSERT_TRUE(second.Ok()) << second.Reason();
  ASSERT_TRUE(firstDone.Ok()) << firstDone.Reason();
  EXPECT_EQ(ReadFileBytes(first), std::string(1 << 20, 'x'));
  EXPECT_EQ(FolderNames(dir.Path()), (std::set<std::string>{"first", "second"}));
}

}  // namespace
