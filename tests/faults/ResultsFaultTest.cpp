// A results file that cannot be written: told with its path and the reason, then the report
// as usual; an earlier results file of that name stays exactly as it was, nothing is left over.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

#include "app/Form1.h"
#include "tests/faults/FaultRun.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// Enough distinct words (DOS "аа", "аб", ...) that the results outgrow a few kilobytes.
std::string ManyWords() {
  std::string text;
  for (int first = 0; first < 32; ++first) {
    for (int second = 0; second < 32; ++second) {
      text += static_cast<char>(0xA0 + first % 16);
      text += static_cast<char>(first < 16 ? 0xA0 + second % 16 : 0xE0 + second % 16);
      text += static_cast<char>(0xE0 + second / 2);
      text += " ";
    }
    text += "\r\n";
  }
  return text;
}

// A limit on the size of files this process writes, as `ulimit -f` sets it, with the signal
// that would kill the process ignored so that the write fails instead.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    savedSignal_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, savedSignal_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit saved_{};
  void (*savedSignal_)(int) = SIG_DFL;
};

struct WriteCase {
  const char* name;
  std::string inputName;
  // Sets the fault up beside the input (an earlier results file exists already).
  std::function<void(const fs::path& folder, const std::string& results)> arrange;
  int errorNumber;
  // File modes only stop users other than root.
  bool needsUnprivilegedUser;
  // The results may grow only to this size, in bytes; 0 for no limit.
  rlim_t sizeLimit = 0;
};

void PrintTo(const WriteCase& c, std::ostream* out) {
  *out << c.name;
}

class ResultsFault : public testing::TestWithParam<WriteCase> {
 protected:
  void SetUp() override {
    if (!GetParam().needsUnprivilegedUser || geteuid() != 0) return;
    if (std::getenv("KORDIVA_EXPECT_UNPRIVILEGED") != nullptr) FAIL() << "still running as root";
    GTEST_SKIP() << "root ignores file modes; ctest runs this again as an unprivileged user";
  }
};

TEST_P(ResultsFault, IsToldThenTheReportComesAndNothingIsLost) {
  const WriteCase& c = GetParam();
  TempDir dir;
  const std::string input = dir.Write(c.inputName, ManyWords());
  const std::string results = input + ".Кордива";
  const bool hasEarlier = fs::path(results).filename().string().size() <= 255;
  if (hasEarlier) dir.Write(fs::path(results).filename().string(), "earlier results\r\n");
  c.arrange(dir.Path(), results);
  const auto namesBefore = FolderNames(dir.Path());
  const auto modeBefore = hasEarlier ? fs::status(results).permissions() : fs::perms::none;

  std::optional<FileSizeLimit> limit;
  const FaultRun run = RunProgram({input}, [&](ScriptedScreen& screen) {
    if (c.sizeLimit == 0) return;
    screen.AtTitle(StageTitle("Сохранение результатов"), [&] { limit.emplace(c.sizeLimit); });
  });
  limit.reset();
  fs::permissions(dir.Path(), fs::perms::owner_all);  // let the folder be cleaned up

  EXPECT_EQ(run.stage, 6);
  EXPECT_TRUE(run.ended);
  EXPECT_EQ(run.exitStatus, Form1::kResultsNotWritten);
  ASSERT_EQ(run.messages.size(), 3u);
  EXPECT_EQ(run.messages[1], WriteFailedText(results, c.errorNumber));
  EXPECT_TRUE(run.messages[2].starts_with("Слов длинной 3 букв")) << run.messages[2];
  EXPECT_EQ(FolderNames(dir.Path()), namesBefore);
  if (hasEarlier && fs::is_regular_file(results)) {
    EXPECT_EQ(ReadFileBytes(results), "earlier results\r\n");
    EXPECT_EQ(fs::status(results).permissions(), modeBefore);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Faults, ResultsFault,
    testing::Values(WriteCase{"ResultsNameIsAFolder", "tale.txt",
                              [](const fs::path&, const std::string& results) {
                                fs::remove(results);
                                fs::create_directory(results);
                                std::ofstream(fs::path(results) / "keep.txt") << "kept";
                              },
                              EISDIR, false},
                    WriteCase{"NameTooLongForTheFileSystem", std::string(246, 'x') + ".txt",
                              [](const fs::path&, const std::string&) {}, ENAMETOOLONG, false},
                    WriteCase{"DiskFullPartWay", "tale.txt",
                              [](const fs::path&, const std::string&) {}, EFBIG, false, 4096},
                    WriteCase{"FolderNotWritable", "tale.txt",
                              [](const fs::path& folder, const std::string&) {
                                fs::permissions(folder,
                                                fs::perms::owner_read | fs::perms::owner_exec);
                              },
                              EACCES, true},
                    WriteCase{"ReadOnlyResultsFile", "tale.txt",
                              [](const fs::path&, const std::string& results) {
                                fs::permissions(results, fs::perms::owner_read);
                              },
                              EACCES, true}),
    [](const testing::TestParamInfo<WriteCase>& info) { return std::string(info.param.name); });

}  // namespace
