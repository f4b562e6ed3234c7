// A symbolic link at the results name. It is followed to a regular file that this user may
// replace; it is refused where following it would destroy something else (the input, a device,
// a pipe, a socket, a folder), where it is another user's, and where it never ends. A refusal is
// told like any failed write, the report follows, and everything on disk stays as it was.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>

#include "app/Form1.h"
#include "tests/faults/FaultRun.h"
#include "tests/support/TaleText.h"
#include "tests/support/TempDir.h"
#include "words/Cp1251.h"

namespace fs = std::filesystem;

namespace {

// The results file of the tale, in Windows-1251.
std::string TaleResults() {
  return Cp1251FromUtf8(std::string(kTaleReport) + std::string(kTaleResultsWords));
}

// What a path is and holds, to show that it did not change.
std::string Describe(const fs::path& path) {
  struct stat status {};
  if (::lstat(path.c_str(), &status) != 0) return "missing";
  std::string text = std::to_string(status.st_mode) + " " + std::to_string(status.st_ino);
  if (S_ISLNK(status.st_mode)) return text + " -> " + fs::read_symlink(path).string();
  if (S_ISREG(status.st_mode)) return text + " " + ReadFileBytes(path.string());
  return text;
}

void MakeSocket(const fs::path& path) {
  const int listening = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
  ASSERT_EQ(::bind(listening, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  ::close(listening);
}

struct LinkCase {
  const char* name;
  // Makes what the link leads to, in `folder` beside the input; returns its path, or an empty
  // one where this user cannot make it.
  std::function<fs::path(const fs::path& folder, const std::string& input)> target;
  // The reason the link is refused; empty when it is followed.
  std::string reason;
};

void PrintTo(const LinkCase& c, std::ostream* out) {
  *out << c.name;
}

class LinkAtTheResultsName : public testing::TestWithParam<LinkCase> {};

TEST_P(LinkAtTheResultsName, IsFollowedOnlyToAFileItMayReplace) {
  const LinkCase& c = GetParam();
  TempDir dir;
  const std::string input = dir.Write("tale.txt", kTaleDosText);
  const std::string results = input + ".Кордива";
  const fs::path target = c.target(dir.Path(), input);
  if (HasFatalFailure()) return;
  if (target.empty()) GTEST_SKIP() << "only root makes device nodes";
  fs::create_symlink(target, results);
  const std::string targetBefore = Describe(target);
  const std::string inputBefore = Describe(input);
  const auto namesBefore = FolderNames(dir.Path());

  const FaultRun run = RunProgram({input});

  EXPECT_EQ(fs::read_symlink(results), target);
  EXPECT_EQ(Describe(input), inputBefore);
  EXPECT_EQ(FolderNames(dir.Path()), namesBefore);
  if (c.reason.empty()) {
    EXPECT_EQ(run.exitStatus, Form1::kResultsWritten);
    EXPECT_EQ(run.messages.size(), 2u);
    EXPECT_EQ(ReadFileBytes(target.string()), TaleResults());
    return;
  }
  EXPECT_EQ(run.exitStatus, Form1::kResultsNotWritten);
  ASSERT_EQ(run.messages.size(), 3u);
  EXPECT_EQ(run.messages[1], WriteFailedText(results, c.reason));
  EXPECT_EQ(Describe(target), targetBefore);
}

fs::path RegularFile(const fs::path& folder, const std::string& /*input*/) {
  std::ofstream(folder / "elsewhere.txt") << "old";
  return folder / "elsewhere.txt";
}

INSTANTIATE_TEST_SUITE_P(
    Faults, LinkAtTheResultsName,
    testing::Values(
        LinkCase{"ToARegularFile", RegularFile, ""},
        LinkCase{"ToTheInput",
                 [](const fs::path&, const std::string& input) { return fs::path(input); },
                 kTheInputItself},
        LinkCase{"ThroughAnotherLinkToTheInput",
                 [](const fs::path& folder, const std::string& input) {
                   fs::create_symlink(input, folder / "second link");
                   return folder / "second link";
                 },
                 kTheInputItself},
        LinkCase{"ToAPipe",
                 [](const fs::path& folder, const std::string&) {
                   ::mkfifo((folder / "pipe").c_str(), 0666);
                   return folder / "pipe";
                 },
                 kNotARegularFile},
        LinkCase{"ToASocket",
                 [](const fs::path& folder, const std::string&) {
                   MakeSocket(folder / "socket");
                   return folder / "socket";
                 },
                 kNotARegularFile},
        // A device node of its own, like /dev/null, that only root may make and replace.
        LinkCase{"ToADevice",
                 [](const fs::path& folder, const std::string&) {
                   const fs::path node = folder / "null";
                   const bool made = ::mknod(node.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
                   return made ? node : fs::path();
                 },
                 kNotARegularFile},
        LinkCase{"ToAFolder",
                 [](const fs::path& folder, const std::string&) {
                   fs::create_directory(folder / "folder");
                   return folder / "folder";
                 },
                 Reason(EISDIR)},
        // Back to the results name through a second link: followed forty times, then refused.
        LinkCase{"InALoop",
                 [](const fs::path& folder, const std::string& input) {
                   fs::create_symlink(input + ".Кордива", folder / "loop");
                   return folder / "loop";
                 },
                 Reason(ELOOP)}),
    [](const testing::TestParamInfo<LinkCase>& info) { return std::string(info.param.name); });

// Not a symbolic link, but a second name of the input: replacing it would not touch the input's
// bytes, yet writing the results over the text they describe is never meant.
TEST(LinkAtTheResultsName, ASecondNameOfTheInputIsRefused) {
  TempDir dir;
  const std::string input = dir.Write("tale.txt", kTaleDosText);
  const std::string results = input + ".Кордива";
  fs::create_hard_link(input, results);
  const FaultRun run = RunProgram({input});
  EXPECT_EQ(run.exitStatus, Form1::kResultsNotWritten);
  ASSERT_EQ(run.messages.size(), 3u);
  EXPECT_EQ(run.messages[1], WriteFailedText(results, kTheInputItself));
  EXPECT_EQ(fs::hard_link_count(input), 2u);
  EXPECT_EQ(ReadFileBytes(results), kTaleDosText);
}

// At the results name only this user's own links are followed (and the administrator's), in
// every folder: anyone who may write the folder may have planted a link there to make this user
// write over a file of theirs. Owners are given with lchown, which needs root, "this user" here
// unless another user runs the program; headless_faults.sh plants a link as one real user for
// another.
struct SharedFolderCase {
  const char* name;
  mode_t folderMode;
  uid_t folderOwner;
  uid_t linkOwner;
  bool followed;
  // Who runs the program, and owns the file the link leads to.
  uid_t runner = 0;
};

void PrintTo(const SharedFolderCase& c, std::ostream* out) {
  *out << c.name;
}

constexpr uid_t kOtherUser = 65534;
// A user who owns a shared folder.
constexpr uid_t kPlanter = 4343;

class LinkInASharedFolder : public testing::TestWithParam<SharedFolderCase> {
 protected:
  void SetUp() override {
    if (::geteuid() != 0) GTEST_SKIP() << "only root gives files to other users";
  }
};

// A folder `name` in dir that holds the tale, with the mode and owner given.
fs::path SharedFolder(const TempDir& dir, const char* name, mode_t mode, uid_t owner) {
  fs::path shared = dir.Path() / name;
  fs::create_directory(shared);
  std::ofstream(shared / "tale.txt", std::ios::binary) << kTaleDosText;
  EXPECT_EQ(::chown(shared.c_str(), owner, owner), 0);
  EXPECT_EQ(::chmod(shared.c_str(), mode), 0);
  return shared;
}

fs::path PlantLink(const fs::path& target, const fs::path& link, uid_t owner) {
  fs::create_symlink(target, link);
  EXPECT_EQ(::lchown(link.c_str(), owner, owner), 0);
  return link;
}

TEST_P(LinkInASharedFolder, OnlyTheUsersOwnLinkIsFollowed) {
  const SharedFolderCase& c = GetParam();
  TempDir dir;
  const fs::path notes = dir.Path() / "notes.txt";
  std::ofstream(notes) << "notes";
  ASSERT_EQ(::chown(dir.Path().c_str(), c.runner, c.runner), 0);
  ASSERT_EQ(::chown(notes.c_str(), c.runner, c.runner), 0);
  const fs::path shared = SharedFolder(dir, "общая", c.folderMode, c.folderOwner);
  const std::string input = (shared / "tale.txt").string();
  const std::string results = PlantLink(notes, input + ".Кордива", c.linkOwner).string();

  const FaultRun run =
      c.runner == 0 ? RunProgram({input}) : RunProgramAs(c.runner, c.runner, {input});

  EXPECT_EQ(fs::read_symlink(results), notes);
  EXPECT_EQ(FolderNames(shared), (std::set<std::string>{"tale.txt", "tale.txt.Кордива"}));
  if (c.followed) {
    EXPECT_EQ(run.exitStatus, Form1::kResultsWritten);
    EXPECT_EQ(ReadFileBytes(notes.string()), TaleResults());
    return;
  }
  EXPECT_EQ(run.exitStatus, Form1::kResultsNotWritten);
  ASSERT_EQ(run.messages.size(), 3u);
  EXPECT_EQ(run.messages[1], WriteFailedText(results, kForeignLinkInASharedFolder));
  EXPECT_EQ(ReadFileBytes(notes.string()), "notes");
}

INSTANTIATE_TEST_SUITE_P(
    Faults, LinkInASharedFolder,
    testing::Values(
        SharedFolderCase{"ForeignLinkInAStickyFolderEveryoneWrites", 01777, 0, kOtherUser, false},
        SharedFolderCase{"OwnLinkThere", 01777, 0, 0, true},
        SharedFolderCase{"LinkOfTheFoldersOwner", 01777, kOtherUser, kOtherUser, false},
        SharedFolderCase{"ForeignLinkInAFolderNotSticky", 0777, 0, kOtherUser, false},
        SharedFolderCase{"ForeignLinkInAFolderTheGroupWrites", 02775, 0, kOtherUser, false},
        SharedFolderCase{"OwnLinkInAFolderTheGroupWrites", 02775, 0, 0, true},
        // The administrator's link is followed for every user, also in another's folder.
        SharedFolderCase{"RootsLinkForAnotherUser", 01777, kPlanter, 0, true, kOtherUser}),
    [](const testing::TestParamInfo<SharedFolderCase>& info) {
      return std::string(info.param.name);
    });

// Every link of the chain counts: the user's own link at the results name leads through a link
// that another user planted, here even the owner of the folder it lies in.
TEST_F(LinkInASharedFolder, AForeignLinkFurtherOnIsRefusedToo) {
  TempDir dir;
  const fs::path notes = dir.Path() / "notes.txt";
  std::ofstream(notes) << "notes";
  const fs::path shared = SharedFolder(dir, "общая", 01777, kOtherUser);
  const fs::path planted = PlantLink(notes, shared / "planted", kOtherUser);
  const fs::path mine = SharedFolder(dir, "моя", 0755, 0);
  const std::string input = (mine / "tale.txt").string();
  const std::string results = PlantLink(planted, input + ".Кордива", 0).string();

  const FaultRun run = RunProgram({input});

  EXPECT_EQ(run.exitStatus, Form1::kResultsNotWritten);
  ASSERT_EQ(run.messages.size(), 3u);
  EXPECT_EQ(run.messages[1], WriteFailedText(results, kForeignLinkInASharedFolder));
  EXPECT_EQ(ReadFileBytes(notes.string()), "notes");
}

}  // namespace
