// A stage that cannot get the memory it needs: the run stops with a message in the program's
// style, frees what it held so that the message can be shown, writes no results and ends with its
// own status. The limit is real: the address space of a child process, as `ulimit -v` sets it.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>

#include "app/Form1.h"
#include "platform/headless/ScriptedScreen.h"
#include "tests/faults/ChildProcess.h"
#include "tests/faults/FaultRun.h"
#include "tests/support/TempDir.h"

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
constexpr bool kAddressSanitizer = __has_feature(address_sanitizer);
#else
constexpr bool kAddressSanitizer = false;
#endif

// Room for a whole run on a small text, far less than either text below needs.
constexpr rlim_t kRoomBytes = rlim_t{32} << 20;

// Lets this process map only `room` bytes more than it has mapped now.
void LimitAddressSpace(rlim_t room) {
  std::ifstream statm("/proc/self/statm");
  rlim_t pages = 0;
  statm >> pages;
  const rlim_t limit = pages * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE)) + room;
  const rlimit value{limit, limit};
  if (::setrlimit(RLIMIT_AS, &value) != 0) ::_exit(98);
}

struct MemoryCase {
  const char* name;
  std::function<std::string()> text;
};

void PrintTo(const MemoryCase& c, std::ostream* out) {
  *out << c.name;
}

class OutOfMemory : public testing::Test {
 protected:
  void SetUp() override {
    if (kAddressSanitizer) {
      GTEST_SKIP() << "AddressSanitizer maps far more address space than any limit allows";
    }
  }
};

class OutOfMemoryWhileReading : public OutOfMemory,
                                public testing::WithParamInterface<MemoryCase> {};

TEST_P(OutOfMemoryWhileReading, RunStopsWithAMessageAndTheEarlierResultsStay) {
  TempDir dir;
  const std::string input = dir.Write("большой.txt", GetParam().text());
  const std::string results = dir.Write("большой.txt.Кордива", "earlier results");

  ChildProcess child([&](int output) {
    LimitAddressSpace(kRoomBytes);
    const FaultRun run = RunProgram({input});
    std::ostringstream told;
    told << run.exitStatus << '\n' << run.stage << '\n' << run.ended << '\n' << run.messages.size();
    for (const std::string& message : run.messages) told << '\n' << message;
    const std::string text = told.str();
    return ::write(output, text.data(), text.size()) == static_cast<ssize_t>(text.size()) ? 0 : 97;
  });
  std::istringstream told(child.Output());
  const int status = child.Wait();
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
      << "the child ended with wait status " << status;

  int exitStatus = -1;
  int stage = 0;
  bool ended = false;
  std::size_t messages = 0;
  told >> exitStatus >> stage >> ended >> messages;
  told.ignore(1);
  const std::string rest(std::istreambuf_iterator<char>(told), {});
  EXPECT_EQ(exitStatus, Form1::kOutOfMemory);
  EXPECT_EQ(stage, 4);
  EXPECT_TRUE(ended);
  ASSERT_EQ(messages, 2u);  // the notice, then this
  EXPECT_EQ(rest, "Сейчас вам будет предоставлена возможность выбора файла для обработки\n" +
                      OutOfMemoryText(input));
  EXPECT_EQ(ReadFileBytes(results), "earlier results");
  EXPECT_EQ(FolderNames(dir.Path()), (std::set<std::string>{"большой.txt", "большой.txt.Кордива"}));
}

INSTANTIATE_TEST_SUITE_P(
    Faults, OutOfMemoryWhileReading,
    testing::Values(MemoryCase{"ThreeMillionDistinctWords",
                               [] { return DistinctWords(3'000'000); }},
                    // One word of DOS "а", 96 MB long.
                    MemoryCase{"OneWordOfNinetySixMegabytes",
                               [] { return std::string(std::size_t{96} << 20, '\xA0'); }}),
    [](const testing::TestParamInfo<MemoryCase>& info) { return std::string(info.param.name); });

// The words fill the memory the run may have; the message about it comes only once they are
// dropped: by then a box as large as half of that room can be had.
class RoomAtTheMessage : public ScriptedScreen {
 public:
  static constexpr std::size_t kBoxBytes = std::size_t{16} << 20;
  bool hadRoom = false;

  void ShowMessage(const std::string& title, const std::string& text) override {
    if (!messages.empty()) {
      void* const box = std::malloc(kBoxBytes);
      hadRoom = box != nullptr;
      std::free(box);
    }
    ScriptedScreen::ShowMessage(title, text);
  }
};

TEST_F(OutOfMemory, TheWordsAreDroppedBeforeTheMessage) {
  TempDir dir;
  const std::string input = dir.Write("большой.txt", DistinctWords(3'000'000));

  ChildProcess child([&](int output) {
    LimitAddressSpace(kRoomBytes);
    RoomAtTheMessage screen;
    screen.dialogAnswers = {input};
    Form1 form(screen);
    screen.RunToEnd();
    const std::string told = std::to_string(form.Outcome()) + " " +
                             std::to_string(screen.messages.size()) + " " +
                             (screen.hadRoom ? "room" : "no room");
    return ::write(output, told.data(), told.size()) == static_cast<ssize_t>(told.size()) ? 0 : 97;
  });
  const std::string told = child.Output();
  const int status = child.Wait();

  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "wait status " << status;
  EXPECT_EQ(told, std::to_string(Form1::kOutOfMemory) + " 2 room");
}

// The reserve comes back to the system at the first allocation that fails, before anything is
// thrown: that room is there for the exception, the message and its box.
TEST_F(OutOfMemory, TheFirstFailedAllocationGivesTheReserveBack) {
  ChildProcess child([](int output) {
    if (::dup2(output, STDOUT_FILENO) < 0) return 96;
    ::execl(KORDIVA_RESERVE_PROBE, KORDIVA_RESERVE_PROBE, nullptr);
    return 95;
  });
  const std::string told = child.Output();
  const int status = child.Wait();

  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "wait status " << status;
  // The room held; the allocation failed; the room given back meanwhile (ReserveProbe.cpp).
  EXPECT_EQ(told, "htg");
}

}  // namespace
