// What the all-or-nothing writer keeps of the file it replaces.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "platform/files/ReplacingFile.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

namespace {

TEST(ReplacingFile, NothingChangesUntilCommit) {
  TempDir dir;
  const std::string target = dir.Write("results", "old");
  {
    ReplacingFile file(target, "");
    ASSERT_TRUE(file.Open().Ok());
    file.Write("new");
    EXPECT_EQ(ReadFileBytes(target), "old");
  }  // dropped without Commit
  EXPECT_EQ(ReadFileBytes(target), "old");
  EXPECT_EQ(FolderNames(dir.Path()), std::set<std::string>{"results"});

  ReplacingFile file(target, "");
  ASSERT_TRUE(file.Open().Ok());
  file.Write("new");
  file.Write(std::string(3 << 20, 'x'));  // past the buffer: written out along the way
  const Status committed = file.Commit();
  ASSERT_TRUE(committed.Ok()) << committed.Reason();
  EXPECT_EQ(ReadFileBytes(target), "new" + std::string(3 << 20, 'x'));
  EXPECT_EQ(FolderNames(dir.Path()), std::set<std::string>{"results"});
}

TEST(ReplacingFile, AReplacedFileKeepsItsPermissions) {
  TempDir dir;
  const std::string target = dir.Write("results", "old");
  const auto mode = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
  fs::permissions(target, mode);
  ReplacingFile file(target, "");
  ASSERT_TRUE(file.Open().Ok());
  file.Write("new");
  const Status committed = file.Commit();
  ASSERT_TRUE(committed.Ok()) << committed.Reason();
  EXPECT_EQ(fs::status(target).permissions(), mode);
}

// A results name that is a link stays a link; the file it names gets the results.
TEST(ReplacingFile, ALinkIsFollowedNotReplaced) {
  TempDir dir;
  const std::string elsewhere = dir.Write("elsewhere", "old");
  const fs::path link = dir.Path() / "results";
  fs::create_symlink(elsewhere, link);
  ReplacingFile file(link.string(), "");
  ASSERT_TRUE(file.Open().Ok());
  file.Write("new");
  const Status committed = file.Commit();
  ASSERT_TRUE(committed.Ok()) << committed.Reason();
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(ReadFileBytes(elsewhere), "new");
}

}  // namespace
