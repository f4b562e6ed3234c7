/*
 * Tests ListFolder, which fills a vector with each name in a folder and its kind, and IdentityOf,
 * which tells whether two paths are the same file. Kinds are judged through links, a dangling link
 * and a pipe being kOther.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/files/FolderListing.h"
#include "tests/support/TempDir.h"

namespace {

// Every name with its kind: also a name in DOS (CP866) bytes, which is no UTF-8; a link to a file
// is the file, a link to a folder is told apart, so that a walk need not enter it.
TEST(FolderListing, EveryNameWithItsKind) {
  TempDir dir;
  // These bytes are not valid UTF-8, so the listing must hand names back as raw bytes without
  // converting them.
  const std::string dosName = "\xE1\xAA\xA0\xA7\xAA\xA0.txt";
  dir.Write(dosName, "x");
  dir.Write("file.txt", "x");
  std::filesystem::create_directory(dir.Path() / "folder");
  std::filesystem::create_symlink(dir.Path() / "file.txt", dir.Path() / "to-file");
  std::filesystem::create_directory_symlink(dir.Path() / "folder", dir.Path() / "to-folder");
  std::filesystem::create_symlink(dir.Path() / "gone", dir.Path() / "dangling");
  // A FIFO is neither file nor folder and must come out as kOther.
  ASSERT_EQ(::mkfifo((dir.Path() / "pipe").c_str(), 0600), 0);

  std::vector<FolderEntry> entries;
  ASSERT_TRUE(ListFolder(Utf8FromPath(dir.Path()), entries).Ok());
  // Sorted because the test does not rely on the order ListFolder returns names in.
  std::sort(entries.begin(), entries.end(),
            [](const FolderEntry& a, const FolderEntry& b) { return a.name < b.name; });
  const std::vector<std::pair<std::string, FolderEntry::Kind>> expected = {
      {"dangling", FolderEntry::kOther}, {"file.txt", FolderEntry::kFile},
      {"folder", FolderEntry::kFolder},  {"pipe", FolderEntry::kOther},
      {"to-file", FolderEntry::kFile},   {"to-folder", FolderEntry::kFolderLink},
      {dosName, FolderEntry::kFile},
  };
  ASSERT_EQ(entries.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(entries[i].name, expected[i].first);
    EXPECT_EQ(entries[i].kind, expected[i].second) << entries[i].name;
  }
}

TEST(FolderListing, AFolderThatCannotBeReadFails) {
  TempDir dir;
  std::vector<FolderEntry> entries;
  EXPECT_FALSE(ListFolder(Utf8FromPath(dir.Path() / "missing"), entries).Ok());
  // Listing a regular file fails just as a missing folder does.
  EXPECT_FALSE(ListFolder(dir.Write("file.txt", "x"), entries).Ok());
  // Neither failure adds anything to the vector.
  EXPECT_TRUE(entries.empty());
}

TEST(FolderListing, IdentityIsTheSameUnderEveryName) {
  TempDir dir;
  const std::string file = dir.Write("a.txt", "x");
  const std::string other = dir.Write("b.txt", "x");
  std::filesystem::create_hard_link(dir.Path() / "a.txt", dir.Path() / "c.txt");
  // A hard link shares the file's identity, so both names compare equal.
  EXPECT_EQ(IdentityOf(file), IdentityOf(Utf8FromPath(dir.Path() / "c.txt")));
  EXPECT_NE(IdentityOf(file), IdentityOf(other));
  // A missing path gives an identity that tests false.
  EXPECT_FALSE(IdentityOf(Utf8FromPath(dir.Path() / "missing")));
}

}  // namespace
