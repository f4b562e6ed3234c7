// A signal that asks the program to end while it writes the results: the temporary file goes
// with it, an earlier results file stays as it was, and the program ends as that signal ends it
// (a shell shows 128 + the signal's number). After SIGKILL, which nothing can catch, the
// temporary file stays behind under a name that says what it is.
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>

#include "tests/faults/ChildProcess.h"
#include "tests/faults/FaultRun.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// The name of the next file created in a folder, as the system reports it; "" when none comes
// within ten seconds.
class FolderWatch {
 public:
  explicit FolderWatch(const fs::path& folder) : watch_(::inotify_init1(IN_CLOEXEC)) {
    ::inotify_add_watch(watch_, folder.c_str(), IN_CREATE);
  }
  ~FolderWatch() { ::close(watch_); }
  FolderWatch(const FolderWatch&) = delete;
  FolderWatch& operator=(const FolderWatch&) = delete;

  std::string NextCreated() const {
    alignas(inotify_event) char buffer[sizeof(inotify_event) + NAME_MAX + 1];
    pollfd ready{watch_, POLLIN, 0};
    while (::poll(&ready, 1, 10'000) > 0) {
      const ssize_t count = ::read(watch_, buffer, sizeof buffer);
      const auto* event = reinterpret_cast<const inotify_event*>(buffer);
      if (count >= static_cast<ssize_t>(sizeof(inotify_event)) && event->len > 0) {
        return event->name;
      }
    }
    return {};
  }

 private:
  int watch_;
};

std::string SignalName(int signalNumber) {
  return sigabbrev_np(signalNumber);
}

class SignalWhileWriting : public testing::TestWithParam<int> {};

TEST_P(SignalWhileWriting, LeavesNothingButWhatWasThere) {
  const int signalNumber = GetParam();
  TempDir dir;
  // Results of a few megabytes, so that the signal comes while they are being written.
  const std::string input = dir.Write("tale.txt", DistinctWords(500'000));
  const std::string results = dir.Write("tale.txt.Кордива", "earlier results");
  const FolderWatch watch(dir.Path());

  ChildProcess child([&](int) { return RunProgram({input}).exitStatus; });
  const std::string temporary = watch.NextCreated();
  ::kill(child.Pid(), SIGSTOP);
  ASSERT_TRUE(fs::exists(dir.Path() / temporary)) << "the results were written before the signal";
  ::kill(child.Pid(), signalNumber);
  ::kill(child.Pid(), SIGCONT);
  const int status = child.Wait();

  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signalNumber) << "wait status " << status;
  EXPECT_EQ(ReadFileBytes(results), "earlier results");
  std::set<std::string> expected{"tale.txt", "tale.txt.Кордива"};
  if (signalNumber == SIGKILL) {
    EXPECT_TRUE(temporary.starts_with("Кордива-недописано-") && temporary.ends_with(".tmp"))
        << temporary;
    expected.insert(temporary);
  }
  EXPECT_EQ(FolderNames(dir.Path()), expected);
}

INSTANTIATE_TEST_SUITE_P(Faults, SignalWhileWriting,
                         testing::Values(SIGTERM, SIGINT, SIGHUP, SIGKILL),
                         [](const testing::TestParamInfo<int>& info) {
                           return SignalName(info.param);
                         });

}  // namespace
