// The open dialog's memory in the user's settings never holds the program up: whatever stands at
// the name of the settings file or of a lock beside it, the dialog comes and the run goes on.
// Each run here is a child process of its own, killed if it waits too long: a wait that never ends
// is the fault.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QByteArray>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/qt/QtOpenDialogMemory.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

namespace {

constexpr auto kLongestRun = std::chrono::seconds(20);

// A child process run with the settings under `config` (as XDG_CONFIG_HOME).
struct ChildRun {
  bool ended = false;
  // What it wrote to its descriptor, and on stderr.
  std::string output;
  std::string told;
};

// What one run of the program did with its settings.
struct SettingsRun {
  bool ended = false;
  // The folder the dialog started in, and what the run wrote on stderr.
  std::string startFolder;
  std::string told;
  // The folder the next run's dialog starts in, after this run chose a file.
  std::string nextStartFolder;
};

std::string ReadAll(int descriptor) {
  std::string bytes;
  char buffer[4096];
  ssize_t count = 0;
  while ((count = ::read(descriptor, buffer, sizeof buffer)) > 0) {
    bytes.append(buffer, static_cast<std::size_t>(count));
  }
  return bytes;
}

// Waits for the child until the time is up: whether it ended by itself.
bool EndedInTime(pid_t child) {
  const auto giveUp = std::chrono::steady_clock::now() + kLongestRun;
  while (std::chrono::steady_clock::now() < giveUp) {
    int status = 0;
    if (::waitpid(child, &status, WNOHANG) == child) return WIFEXITED(status);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  return false;
}

// `body` in a child process with the settings under `config`: what it returns comes back as its
// output, unless it did not end in time.
ChildRun InChild(const fs::path& config, const std::function<std::string()>& body) {
  const TempDir scratch;
  const std::string toldFile = scratch.Write("stderr", "");
  int ends[2];
  EXPECT_EQ(::pipe2(ends, O_CLOEXEC), 0);
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(ends[0]);
    const int told = ::open(toldFile.c_str(), O_WRONLY | O_CLOEXEC);
    ::dup2(told, STDERR_FILENO);
    ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    const std::string result = body();
    const bool written =
        ::write(ends[1], result.data(), result.size()) == static_cast<ssize_t>(result.size());
    ::_exit(written ? 0 : 1);
  }
  ::close(ends[1]);
  ChildRun run;
  run.ended = EndedInTime(child);
  if (run.ended) run.output = ReadAll(ends[0]);
  ::close(ends[0]);
  run.told = ReadFileBytes(toldFile);
  return run;
}

// A run that chooses `chosenFile` in the dialog; then the start of the next run's dialog, in a
// run of its own.
SettingsRun ChooseIn(const fs::path& config, const std::string& chosenFile) {
  const ChildRun chosen = InChild(config, [&] {
    QtOpenDialogMemory memory;
    std::string found = memory.StartFolder().toStdString();
    memory.RememberFolderOf(QByteArray::fromStdString(chosenFile));
    return found;
  });
  SettingsRun run{chosen.ended, chosen.output, chosen.told, {}};
  if (!run.ended) return run;
  run.nextStartFolder =
      InChild(config, [] { return QtOpenDialogMemory().StartFolder().toStdString(); }).output;
  return run;
}

// What a path is, without following a link: its kind and, for a link, where it leads.
std::string KindOf(const fs::path& path) {
  struct stat status {};
  if (::lstat(path.c_str(), &status) != 0) return "missing";
  std::string kind = std::to_string(status.st_mode & S_IFMT);
  if (S_ISLNK(status.st_mode)) kind += " -> " + fs::read_symlink(path).string();
  return kind;
}

struct SettingsCase {
  const char* name;
  // Puts something at a name in the folder of the settings (or elsewhere in `dir`); returns the
  // path whose kind must not change.
  std::function<fs::path(const fs::path& folder, const fs::path& dir)> arrange;
  // Whether the settings file itself cannot be used: then the folder is not remembered, and one
  // line on stderr tells it.
  bool unusable;
};

void PrintTo(const SettingsCase& c, std::ostream* out) {
  *out << c.name;
}

fs::path Pipe(const fs::path& path) {
  EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0);
  return path;
}

fs::path Folder(const fs::path& path) {
  fs::create_directory(path);
  return path;
}

class OpenDialogSettings : public testing::TestWithParam<SettingsCase> {};

TEST_P(OpenDialogSettings, NeverHoldTheProgramUp) {
  const SettingsCase& c = GetParam();
  const TempDir dir;
  const fs::path config = dir.Path() / "config";
  const fs::path folder = config / "kordiva";
  fs::create_directories(folder);
  const fs::path arranged = c.arrange(folder, dir.Path());
  if (arranged.empty()) GTEST_SKIP() << "only root makes device nodes";
  const std::string kindBefore = KindOf(arranged);
  const fs::path texts = dir.Path() / "Тексты";
  fs::create_directory(texts);
  const std::string chosen = (texts / "сказка.txt").string();

  const SettingsRun run = ChooseIn(config, chosen);

  ASSERT_TRUE(run.ended) << "the run waited on its settings for good";
  EXPECT_EQ(run.startFolder, "");
  EXPECT_EQ(KindOf(arranged), kindBefore);
  if (!c.unusable) {
    EXPECT_EQ(run.told, "");
    EXPECT_EQ(run.nextStartFolder, texts.string());
    return;
  }
  EXPECT_EQ(run.nextStartFolder, "");
  EXPECT_TRUE(run.told.starts_with("kordiva: ")) << run.told;
  EXPECT_NE(run.told.find((folder / "kordiva.conf").string()), std::string::npos) << run.told;
  EXPECT_EQ(run.told.find('\n'), run.told.size() - 1) << "not one line: " << run.told;
}

INSTANTIATE_TEST_SUITE_P(
    Settings, OpenDialogSettings,
    testing::Values(
        SettingsCase{"NoneYet", [](const fs::path& folder, const fs::path&) { return folder; },
                     false},
        SettingsCase{
            "APipe",
            [](const fs::path& folder, const fs::path&) { return Pipe(folder / "kordiva.conf"); },
            true},
        SettingsCase{
            "AFolder",
            [](const fs::path& folder, const fs::path&) { return Folder(folder / "kordiva.conf"); },
            true},
        SettingsCase{"ALinkToAPipe",
                     [](const fs::path& folder, const fs::path& dir) {
                       Pipe(dir / "pipe");
                       fs::create_symlink(dir / "pipe", folder / "kordiva.conf");
                       return dir / "pipe";
                     },
                     true},
        // A device node of its own, like /dev/zero, that would never end if it were read.
        SettingsCase{"ALinkToADevice",
                     [](const fs::path& folder, const fs::path& dir) {
                       fs::path node = dir / "zero";
                       if (::mknod(node.c_str(), S_IFCHR | 0666, makedev(1, 5)) != 0)
                         return fs::path();
                       fs::create_symlink(node, folder / "kordiva.conf");
                       return node;
                     },
                     true},
        SettingsCase{"APipeAsTheLock",
                     [](const fs::path& folder, const fs::path&) {
                       return Pipe(folder / "kordiva.conf.lock");
                     },
                     false},
        SettingsCase{"AFolderAsTheLock",
                     [](const fs::path& folder, const fs::path&) {
                       return Folder(folder / "kordiva.conf.lock");
                     },
                     false}),
    [](const testing::TestParamInfo<SettingsCase>& info) { return std::string(info.param.name); });

// Two copies that save at once, over and over, while a third reads the file until they are done:
// every reading finds either copy's file whole, never one half written.
TEST(OpenDialogSettings, TwoCopiesSavingAtOnceLeaveAValidFile) {
  const TempDir dir;
  const fs::path config = dir.Path() / "config";
  const fs::path settings = config / "kordiva" / "kordiva.conf";
  const fs::path done = dir.Path() / "done";
  std::vector<std::string> chosen;
  std::vector<std::string> whole;
  for (const char* name : {"первая", "вторая"}) {
    fs::create_directories(dir.Path() / name);
    chosen.push_back((dir.Path() / name / "сказка.txt").string());
    // The file as this copy alone leaves it.
    const fs::path alone = dir.Path() / (std::string(name) + "-alone");
    ASSERT_TRUE(ChooseIn(alone, chosen.back()).ended);
    whole.push_back(ReadFileBytes((alone / "kordiva" / "kordiva.conf").string()));
  }
  ASSERT_NE(whole[0], whole[1]);
  ChildRun reader;
  std::thread reading([&] {
    reader = InChild(config, [&] {
      std::string broken;
      while (!fs::exists(done)) {
        // Asked first: once the file exists it always has the name, so the reading after finds
        // a file, and a missing one is not taken for an empty one.
        if (!fs::exists(settings)) continue;
        const std::string found = ReadFileBytes(settings.string());
        if (found != whole[0] && found != whole[1]) broken = "[" + found + "]";
      }
      return broken;
    });
  });
  std::vector<std::thread> saving;
  saving.reserve(chosen.size());
  for (const std::string& file : chosen) {
    saving.emplace_back([&config, file] {
      const ChildRun saver = InChild(config, [&file] {
        for (int i = 0; i < 100; ++i)
          QtOpenDialogMemory().RememberFolderOf(QByteArray::fromStdString(file));
        return std::string();
      });
      EXPECT_TRUE(saver.ended);
      EXPECT_EQ(saver.told, "");
    });
  }
  for (std::thread& saver : saving) saver.join();
  std::ofstream(done) << "done";
  reading.join();

  ASSERT_TRUE(reader.ended);
  EXPECT_EQ(reader.output, "") << "a reading found a file half written";
  const std::string last = ReadFileBytes(settings.string());
  EXPECT_TRUE(last == whole[0] || last == whole[1]) << last;
}

}  // namespace
