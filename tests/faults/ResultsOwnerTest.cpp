// Whose the results are after a run wrote them. Root's run on a user's text leaves the results
// that user's, with their group and permissions, so that the user's next run may replace them
// again, and new results in a user's folder are that user's; anyone else's new results are their
// own, as any file they write. The users are real:
// the runs as a user other than root are made in a child process that takes that user's ids.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "app/Form1.h"
#include "tests/faults/FaultRun.h"
#include "tests/support/TaleText.h"
#include "tests/support/TempDir.h"
#include "words/Cp1251.h"

namespace fs = std::filesystem;

namespace {

constexpr uid_t kUser = 65534;
constexpr gid_t kUsersGroup = 65534;
// A group the user is not in.
constexpr gid_t kOtherGroup = 4444;
constexpr uid_t kRoot = 0;

struct OwnerCase {
  const char* name;
  // Who runs the program.
  uid_t runner;
  // The earlier results: the user's, in this group, with these permissions.
  gid_t group;
  mode_t mode;
  // The new results' group.
  gid_t groupAfter;
};

void PrintTo(const OwnerCase& c, std::ostream* out) {
  *out << c.name;
}

class ResultsOwner : public testing::TestWithParam<OwnerCase> {
 protected:
  void SetUp() override {
    if (::geteuid() != 0) GTEST_SKIP() << "only root gives files to other users";
  }
};

FaultRun RunAs(uid_t runner, const std::string& input) {
  if (runner == kRoot) return RunProgram({input});
  return RunProgramAs(runner, kUsersGroup, {input});
}

TEST_P(ResultsOwner, AreTheReplacedFilesAndTheUsersNextRunWorks) {
  const OwnerCase& c = GetParam();
  TempDir dir;
  const fs::path home = dir.Path() / "пользователь";
  fs::create_directory(home);
  ASSERT_EQ(::chown(home.c_str(), kUser, kUsersGroup), 0);
  const std::string input = (home / "tale.txt").string();
  std::ofstream(input, std::ios::binary) << kTaleDosText;
  const std::string results = input + ".Кордива";
  std::ofstream(results, std::ios::binary) << "earlier results";
  ASSERT_EQ(::chown(results.c_str(), kUser, c.group), 0);
  ASSERT_EQ(::chmod(results.c_str(), c.mode), 0);

  const FaultRun run = RunAs(c.runner, input);

  ASSERT_EQ(run.exitStatus, Form1::kResultsWritten) << testing::PrintToString(run.messages);
  struct stat after {};
  ASSERT_EQ(::stat(results.c_str(), &after), 0);
  EXPECT_EQ(after.st_uid, kUser);
  EXPECT_EQ(after.st_gid, c.groupAfter);
  EXPECT_EQ(after.st_mode & 07777, c.mode);
  EXPECT_EQ(ReadFileBytes(results),
            Cp1251FromUtf8(std::string(kTaleReport) + std::string(kTaleResultsWords)));
  EXPECT_EQ(FolderNames(home), (std::set<std::string>{"tale.txt", "tale.txt.Кордива"}));

  const FaultRun next = RunProgramAs(kUser, kUsersGroup, {input});
  EXPECT_EQ(next.exitStatus, Form1::kResultsWritten) << testing::PrintToString(next.messages);
}

TEST(ResultsOwnerOfNewResults, RootsRunInAUsersFolderGivesThemToThatUser) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root gives files to other users";
  TempDir dir;
  const fs::path home = dir.Path() / "пользователь";
  fs::create_directory(home);
  ASSERT_EQ(::chown(home.c_str(), kUser, kOtherGroup), 0);
  const std::string input = (home / "tale.txt").string();
  std::ofstream(input, std::ios::binary) << kTaleDosText;
  const std::string results = input + ".Кордива";

  const FaultRun run = RunProgram({input});

  ASSERT_EQ(run.exitStatus, Form1::kResultsWritten) << testing::PrintToString(run.messages);
  struct stat after {};
  ASSERT_EQ(::stat(results.c_str(), &after), 0);
  EXPECT_EQ(after.st_uid, kUser);
  EXPECT_EQ(after.st_gid, kOtherGroup);
  const FaultRun next = RunProgramAs(kUser, kUsersGroup, {input});
  EXPECT_EQ(next.exitStatus, Form1::kResultsWritten) << testing::PrintToString(next.messages);
}

TEST(ResultsOwnerOfNewResults, RootsRunInRootsFolderKeepsThemRoots) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root gives files to other users";
  TempDir dir;
  const std::string input = (dir.Path() / "tale.txt").string();
  std::ofstream(input, std::ios::binary) << kTaleDosText;
  ASSERT_EQ(::chown(input.c_str(), kUser, kUsersGroup), 0);

  const FaultRun run = RunProgram({input});

  ASSERT_EQ(run.exitStatus, Form1::kResultsWritten) << testing::PrintToString(run.messages);
  struct stat after {};
  ASSERT_EQ(::stat((input + ".Кордива").c_str(), &after), 0);
  EXPECT_EQ(after.st_uid, kRoot);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, ResultsOwner,
    testing::Values(
        OwnerCase{"RootKeepsTheUsersOwnerGroupAndPermissions", kRoot, kOtherGroup, 0640,
                  kOtherGroup},
        // Set-user-ID and set-group-ID bits are the ones giving a file away clears.
        OwnerCase{"RootKeepsEveryPermissionBit", kRoot, kOtherGroup, 06750, kOtherGroup},
        // The user may not give the file to a group she is not in: her new file is in her own.
        OwnerCase{"TheUserReplacesHerOwnResultsAsAnyFile", kUser, kOtherGroup, 0664, kUsersGroup}),
    [](const testing::TestParamInfo<OwnerCase>& info) { return std::string(info.param.name); });

}  // namespace
