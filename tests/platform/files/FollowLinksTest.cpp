// Where the results' name leads, found one name at a time from held folders: the folder and the
// name reached, or the reason it is refused. Links on the way to the folder are held to the
// system's rule for shared folders, the links at the results name to this user's own.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <system_error>

#include "platform/files/posix/FollowLinks.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

namespace {

constexpr uid_t kOtherUser = 65534;

struct Tree {
  fs::path root;

  fs::path Folder(const std::string& name, mode_t mode = 0755, uid_t owner = 0) const {
    fs::create_directories(root / name);
    EXPECT_EQ(::chmod((root / name).c_str(), mode), 0);
    if (owner != 0) {
      EXPECT_EQ(::chown((root / name).c_str(), owner, owner), 0);
    }
    return root / name;
  }
  fs::path Link(const std::string& name, const std::string& target, uid_t owner = 0) const {
    fs::create_symlink(target, root / name);
    if (owner != 0) {
      EXPECT_EQ(::lchown((root / name).c_str(), owner, owner), 0);
    }
    return root / name;
  }
  void File(const std::string& name) const { std::ofstream(root / name) << "x"; }
};

struct FollowCase {
  const char* name;
  // Makes the tree and returns the path to follow, relative to its root.
  std::function<std::string(const Tree&)> make;
  // The folder and the name reached, relative to the root, and whether the name holds a file.
  std::string folder;
  std::string reached;
  bool exists;
  // Or why it is refused.
  std::string reason;
  // Owners other than this user: only root can give them.
  bool needsRoot = false;
};

void PrintTo(const FollowCase& c, std::ostream* out) {
  *out << c.name;
}

// "l1", "l2", ...: links of a chain.
std::string Numbered(int i) {
  std::string name = "l";
  name += std::to_string(i);
  return name;
}

std::string Reason(int errorNumber) {
  return std::error_code(errorNumber, std::generic_category()).message();
}

const std::string kForeign = "это ссылка другого пользователя в общей папке";

bool SameFile(int open, const fs::path& path) {
  struct stat held {};
  struct stat named {};
  return ::fstat(open, &held) == 0 && ::stat(path.c_str(), &named) == 0 &&
         held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

class FollowLinksTest : public testing::TestWithParam<FollowCase> {};

TEST_P(FollowLinksTest, ReachesTheFolderAndNameOrRefuses) {
  const FollowCase& c = GetParam();
  if (c.needsRoot && ::geteuid() != 0) GTEST_SKIP() << "only root gives files to other users";
  TempDir dir;
  const Tree tree{dir.Path()};
  const std::string path = (dir.Path() / c.make(tree)).string();
  if (HasFailure()) return;

  LinkEnd end;
  const Status followed = FollowLinks(path, end);

  if (!c.reason.empty()) {
    EXPECT_EQ(followed.Reason(), c.reason);
    return;
  }
  ASSERT_TRUE(followed.Ok()) << followed.Reason();
  EXPECT_TRUE(SameFile(end.folder.Get(), dir.Path() / c.folder));
  EXPECT_EQ(end.name, c.reached);
  EXPECT_EQ(end.file.IsOpen(), c.exists);
  if (c.exists) {
    EXPECT_TRUE(SameFile(end.file.Get(), dir.Path() / c.folder / c.reached));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Files, FollowLinksTest,
    testing::Values(
        FollowCase{"NewName",
                   [](const Tree& t) {
                     t.Folder("a");
                     return "a/r";
                   },
                   "a", "r", false, ""},
        FollowCase{"ExistingFile",
                   [](const Tree& t) {
                     t.Folder("a");
                     t.File("a/r");
                     return "a/r";
                   },
                   "a", "r", true, ""},
        FollowCase{"UpAndDown",
                   [](const Tree& t) {
                     t.Folder("a");
                     t.Folder("b");
                     return "a/./../b//r";
                   },
                   "b", "r", false, ""},
        FollowCase{"FolderLinkOnTheWay",
                   [](const Tree& t) {
                     t.Folder("a/b");
                     t.Link("l", "a/b");
                     return "l/r";
                   },
                   "a/b", "r", false, ""},
        // ".." after a link goes up from where the link led, as for the system.
        FollowCase{"UpFromWhereALinkLed",
                   [](const Tree& t) {
                     t.Folder("a/b");
                     t.Link("l", "a/b");
                     return "l/../r";
                   },
                   "a", "r", false, ""},
        FollowCase{"AbsoluteLinkAtTheResultsName",
                   [](const Tree& t) {
                     t.Folder("a");
                     t.File("a/target");
                     t.Link("r", (t.root / "a/target").string());
                     return "r";
                   },
                   "a", "target", true, ""},
        FollowCase{"DanglingLinkLeadsToANewName",
                   [](const Tree& t) {
                     t.Folder("a");
                     t.Link("r", "a/new");
                     return "r";
                   },
                   "a", "new", false, ""},
        // What the name holds is for the caller to judge, a folder too.
        FollowCase{"LinkToAFolder",
                   [](const Tree& t) {
                     t.Folder("a");
                     t.Link("r", "a/.");
                     return "r";
                   },
                   "", "a", true, ""},
        FollowCase{"FileOnTheWay",
                   [](const Tree& t) {
                     t.File("f");
                     return "f/r";
                   },
                   "", "", false, Reason(ENOTDIR)},
        FollowCase{"MissingFolderOnTheWay", [](const Tree&) { return "gone/r"; }, "", "", false,
                   Reason(ENOENT)},
        FollowCase{"LoopOnTheWay",
                   [](const Tree& t) {
                     t.Link("l1", "l2");
                     t.Link("l2", "l1");
                     return "l1/r";
                   },
                   "", "", false, Reason(ELOOP)},
        // Forty links are followed, as the system follows them; the forty-first is too many.
        FollowCase{"FortyLinks",
                   [](const Tree& t) {
                     t.Folder("a");
                     for (int i = 1; i < 40; ++i) {
                       t.Link(Numbered(i), Numbered(i + 1));
                     }
                     t.Link("l40", "a/r");
                     return "l1";
                   },
                   "a", "r", false, ""},
        FollowCase{"FortyOneLinks",
                   [](const Tree& t) {
                     t.Folder("a");
                     for (int i = 1; i < 41; ++i) {
                       t.Link(Numbered(i), Numbered(i + 1));
                     }
                     t.Link("l41", "a/r");
                     return "l1";
                   },
                   "", "", false, Reason(ELOOP)},
        // On the way to the folder, the system's rule for shared folders.
        FollowCase{"ForeignFolderLinkInAStickyFolderEveryoneWrites",
                   [](const Tree& t) {
                     t.Folder("a");
                     t.Folder("s", 01777);
                     t.Link("s/l", "../a", kOtherUser);
                     return "s/l/r";
                   },
                   "", "", false, kForeign, true},
        FollowCase{"FolderLinkOfTheSharedFoldersOwner",
                   [](const Tree& t) {
                     t.Folder("a");
                     t.Folder("s", 01777, kOtherUser);
                     t.Link("s/l", "../a", kOtherUser);
                     return "s/l/r";
                   },
                   "a", "r", false, "", true},
        FollowCase{"ForeignFolderLinkInAFolderNotSticky",
                   [](const Tree& t) {
                     t.Folder("a");
                     t.Folder("s", 0777);
                     t.Link("s/l", "../a", kOtherUser);
                     return "s/l/r";
                   },
                   "a", "r", false, "", true},
        // At the results name, only this user's own links and the administrator's, wherever.
        FollowCase{"ForeignLinkAtTheResultsName",
                   [](const Tree& t) {
                     t.Folder("a", 0755);
                     t.File("a/notes");
                     t.Link("a/r", "notes", kOtherUser);
                     return "a/r";
                   },
                   "", "", false, kForeign, true},
        FollowCase{"OwnLinkLeadingThroughAForeignOne",
                   [](const Tree& t) {
                     t.Folder("a/b");
                     t.Link("a/l", "b", kOtherUser);
                     t.Link("r", "a/l/notes");
                     return "r";
                   },
                   "", "", false, kForeign, true}),
    [](const testing::TestParamInfo<FollowCase>& info) { return std::string(info.param.name); });

}  // namespace
