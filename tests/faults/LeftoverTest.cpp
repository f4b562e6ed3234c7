// The temporary files that killed runs left behind: the next run that writes results in their
// folder removes each one that no running copy holds, and nothing else.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include "app/Form1.h"
#include "tests/faults/ChildProcess.h"
#include "tests/faults/FaultRun.h"
#include "tests/faults/FolderWatch.h"
#include "tests/support/TaleText.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

namespace {

const std::string kLeftover = "Кордива-недописано-0badf00d.tmp";

struct LeftoverCase {
  const char* name;
  // Makes something in the folder; returns the names that must stay.
  std::function<std::set<std::string>(const TempDir& dir)> arrange;
};

void PrintTo(const LeftoverCase& c, std::ostream* out) {
  *out << c.name;
}

class Leftover : public testing::TestWithParam<LeftoverCase> {};

TEST_P(Leftover, OnlyOneNobodyHoldsIsRemoved) {
  TempDir dir;
  const std::string input = dir.Write("tale.txt", kTaleDosText);
  std::set<std::string> expected = GetParam().arrange(dir);
  expected.insert({"tale.txt", "tale.txt.Кордива"});

  const FaultRun run = RunProgram({input});

  EXPECT_EQ(run.exitStatus, Form1::kResultsWritten);
  EXPECT_EQ(FolderNames(dir.Path()), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, Leftover,
    testing::Values(LeftoverCase{"LeftByAKilledRun",
                                 [](const TempDir& dir) {
                                   dir.Write(kLeftover, "half of the results");
                                   return std::set<std::string>{};
                                 }},
                    LeftoverCase{"EmptyLeftByAKilledRun",
                                 [](const TempDir& dir) {
                                   dir.Write(kLeftover, "");
                                   dir.Write("Кордива-недописано-00000000.tmp", "");
                                   return std::set<std::string>{};
                                 }},
                    // A killed run's temporary file has the permissions of the results it was to
                    // replace; write-only ones too. (Only a user other than root is kept out of
                    // it: ctest runs this again as user nobody.)
                    LeftoverCase{"UnreadableLeftByAKilledRun",
                                 [](const TempDir& dir) {
                                   fs::permissions(dir.Write(kLeftover, "half of the results"),
                                                   fs::perms::owner_write);
                                   return std::set<std::string>{};
                                 }},
                    LeftoverCase{"ALinkOfThatName",
                                 [](const TempDir& dir) {
                                   const std::string notes = dir.Write("notes", "notes");
                                   fs::create_symlink(notes, dir.Path() / kLeftover);
                                   return std::set<std::string>{"notes", kLeftover};
                                 }},
                    LeftoverCase{"AFolderOfThatName",
                                 [](const TempDir& dir) {
                                   fs::create_directory(dir.Path() / kLeftover);
                                   return std::set<std::string>{kLeftover};
                                 }},
                    LeftoverCase{"NamesNotQuiteTheirs",
                                 [](const TempDir& dir) {
                                   std::set<std::string> names{
                                       "Кордива-недописано-0BADF00D.tmp",
                                       "Кордива-недописано-0badf00.tmp",
                                       "Кордива-недописано-0badf00d.tmp~",
                                       "Кордива-недописано-0badf00g.tmp",
                                       "xКордива-недописано-0badf00d.tmp",
                                       // A copy's on Windows, whose hold Linux cannot see.
                                       "Кордива-недописано-Windows-0badf00d.tmp"};
                                   for (const std::string& name : names)
                                     dir.Write(name, "someone's");
                                   return names;
                                 }}),
    [](const testing::TestParamInfo<LeftoverCase>& info) { return std::string(info.param.name); });

// Whether anyone opened what a path names, from now on, as the system reports it.
class OpenWatch {
 public:
  explicit OpenWatch(const std::string& path) : watch_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    EXPECT_GE(::inotify_add_watch(watch_, path.c_str(), IN_OPEN), 0) << std::strerror(errno);
  }
  ~OpenWatch() { ::close(watch_); }
  OpenWatch(const OpenWatch&) = delete;
  OpenWatch& operator=(const OpenWatch&) = delete;

  bool Opened() const {
    alignas(inotify_event) char buffer[sizeof(inotify_event) + NAME_MAX + 1];
    return ::read(watch_, buffer, sizeof buffer) > 0;
  }

 private:
  int watch_;
};

struct NotAFileCase {
  const char* name;
  // Makes it at the path; false when this user cannot.
  std::function<bool(const std::string& path)> make;
};

void PrintTo(const NotAFileCase& c, std::ostream* out) {
  *out << c.name;
}

class NotARegularFile : public testing::TestWithParam<NotAFileCase> {};

// What has a leftover's name but is no regular file is never opened, not even without waiting:
// opening a pipe lets a writer that waits on it go on, and its first write then kills it
// (SIGPIPE) once the cleanup has let go; opening a device may act on the device.
TEST_P(NotARegularFile, OfThatNameIsNeverOpened) {
  TempDir dir;
  const std::string input = dir.Write("tale.txt", kTaleDosText);
  const std::string path = (dir.Path() / kLeftover).string();
  if (!GetParam().make(path)) GTEST_SKIP() << "cannot make it here: " << std::strerror(errno);
  const OpenWatch opens(path);

  const FaultRun run = RunProgram({input});

  EXPECT_EQ(run.exitStatus, Form1::kResultsWritten);
  EXPECT_FALSE(opens.Opened());
  EXPECT_EQ(FolderNames(dir.Path()),
            (std::set<std::string>{"tale.txt", "tale.txt.Кордива", kLeftover}));
}

INSTANTIATE_TEST_SUITE_P(
    Faults, NotARegularFile,
    testing::Values(
        NotAFileCase{"APipe",
                     [](const std::string& path) { return ::mkfifo(path.c_str(), 0600) == 0; }},
        NotAFileCase{"ADevice",
                     [](const std::string& path) {
                       return ::mknod(path.c_str(), S_IFCHR | 0600, ::makedev(1, 3)) == 0;
                     }},
        NotAFileCase{"AFolder",
                     [](const std::string& path) { return ::mkdir(path.c_str(), 0700) == 0; }}),
    [](const testing::TestParamInfo<NotAFileCase>& info) { return std::string(info.param.name); });

// Holds a lock on a file as a running copy holds its temporary file, for as long as it lives.
class Holder {
 public:
  explicit Holder(const std::string& path) : file_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {
    EXPECT_EQ(::flock(file_, LOCK_EX), 0);
  }
  ~Holder() { ::close(file_); }
  Holder(const Holder&) = delete;
  Holder& operator=(const Holder&) = delete;

 private:
  int file_;
};

TEST(Leftover, OneHeldByARunningCopyStays) {
  TempDir dir;
  const std::string input = dir.Write("tale.txt", kTaleDosText);
  const Holder holder(dir.Write(kLeftover, "being written"));

  const FaultRun run = RunProgram({input});

  EXPECT_EQ(run.exitStatus, Form1::kResultsWritten);
  EXPECT_EQ(FolderNames(dir.Path()),
            (std::set<std::string>{"tale.txt", "tale.txt.Кордива", kLeftover}));
  EXPECT_EQ(ReadFileBytes((dir.Path() / kLeftover).string()), "being written");
}

// Two copies writing results in one folder at once: the second never takes the first one's
// temporary file for a leftover.
TEST(Leftover, ARunningCopysTemporaryFileStays) {
  TempDir dir;
  const std::string first = dir.Write("first.txt", DistinctWords(500'000));
  const std::string second = dir.Write("second.txt", kTaleDosText);
  const FolderWatch watch(dir.Path());

  ChildProcess child([&](int) { return RunProgram({first}).exitStatus; });
  const std::string temporary = watch.NextCreated();
  ::kill(child.Pid(), SIGSTOP);
  ASSERT_TRUE(fs::exists(dir.Path() / temporary)) << "the first run ended before the second";
  const FaultRun run = RunProgram({second});
  EXPECT_TRUE(fs::exists(dir.Path() / temporary));
  ::kill(child.Pid(), SIGCONT);
  const int status = child.Wait();

  EXPECT_EQ(run.exitStatus, Form1::kResultsWritten);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "wait status " << status;
  EXPECT_EQ(FolderNames(dir.Path()), (std::set<std::string>{"first.txt", "first.txt.Кордива",
                                                            "second.txt", "second.txt.Кордива"}));
}

}  // namespace
