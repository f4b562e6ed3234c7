// A signal that ends the program while it writes the results: the temporary file goes with it,
// an earlier results file stays as it was, and the program ends as that signal ends it (a shell
// shows 128 + the signal's number). After SIGKILL, which nothing can catch, the temporary file
// stays behind under a name that says what it is, until the next run in that folder. A signal
// ignored at start stays ignored, and a limit on the size of files is a failed write.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>

#include "tests/faults/ChildProcess.h"
#include "tests/faults/FaultRun.h"
#include "tests/faults/FolderWatch.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

namespace {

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

  ChildProcess child([&](int) {
    const rlimit noCore{0, 0};
    ::setrlimit(RLIMIT_CORE, &noCore);
    return RunProgram({input}).exitStatus;
  });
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
                         testing::Values(SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGUSR1, SIGUSR2,
                                         SIGALRM, SIGPIPE, SIGXCPU, SIGVTALRM, SIGPROF, SIGKILL),
                         [](const testing::TestParamInfo<int>& info) {
                           return SignalName(info.param);
                         });

TEST(SignalWhileWriting, OneIgnoredAtStartStaysIgnored) {
  TempDir dir;
  const std::string input = dir.Write("tale.txt", DistinctWords(500'000));
  const std::string results = dir.Write("tale.txt.Кордива", "earlier results");
  const FolderWatch watch(dir.Path());

  ChildProcess child([&](int) {
    std::signal(SIGHUP, SIG_IGN);
    std::signal(SIGTERM, SIG_IGN);
    return RunProgram({input}).exitStatus;
  });
  const std::string temporary = watch.NextCreated();
  ::kill(child.Pid(), SIGSTOP);
  ASSERT_TRUE(fs::exists(dir.Path() / temporary)) << "the results were written before the signal";
  ::kill(child.Pid(), SIGHUP);
  ::kill(child.Pid(), SIGTERM);
  ::kill(child.Pid(), SIGCONT);
  const int status = child.Wait();

  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "wait status " << status;
  EXPECT_NE(ReadFileBytes(results), "earlier results");
  EXPECT_EQ(FolderNames(dir.Path()), (std::set<std::string>{"tale.txt", "tale.txt.Кордива"}));
}

// As `ulimit -f` sets it: the write that passes the limit fails and is told, instead of the
// signal the system sends then killing the program and leaving its temporary file.
TEST(SignalWhileWriting, AFileSizeLimitIsAFailedWrite) {
  TempDir dir;
  const std::string input = dir.Write("tale.txt", DistinctWords(500'000));
  const std::string results = dir.Write("tale.txt.Кордива", "earlier results");

  ChildProcess child([&](int output) {
    const rlimit limit{rlim_t{1} << 20, rlim_t{1} << 20};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    const FaultRun run = RunProgram({input});
    struct sigaction after {};
    ::sigaction(SIGXFSZ, nullptr, &after);
    const std::string told = std::to_string(run.exitStatus) + "\n" +
                             (after.sa_handler == SIG_DFL ? "default" : "changed") + "\n" +
                             (run.messages.size() == 3 ? run.messages[1] : "");
    return ::write(output, told.data(), told.size()) == static_cast<ssize_t>(told.size()) ? 0 : 97;
  });
  const std::string told = child.Output();
  const int status = child.Wait();

  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "wait status " << status;
  EXPECT_EQ(told, "1\ndefault\n" + WriteFailedText(results, EFBIG));
  EXPECT_EQ(ReadFileBytes(results), "earlier results");
  EXPECT_EQ(FolderNames(dir.Path()), (std::set<std::string>{"tale.txt", "tale.txt.Кордива"}));
}

}  // namespace
