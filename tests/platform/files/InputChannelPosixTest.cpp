// The input channel on faults that POSIX systems have: a file that cannot be read, a pipe.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include "platform/files/InputChannel.h"
#include "tests/support/TempDir.h"

namespace {

// A read error is kept until the file is closed, and told then.
TEST(InputChannel, AReadErrorIsToldWhenClosing) {
  InputChannel channel;
  ASSERT_TRUE(channel.OpenForReading("/proc/self/mem").Ok());  // fails at its first byte
  EXPECT_TRUE(channel.ReadBlock().empty());
  const Status closed = channel.CloseAll();
  EXPECT_FALSE(closed.Ok());
  EXPECT_EQ(closed.Reason(), "Input/output error");
}

// A pipe at the name when it is opened: refused at once instead of waiting for a writer for ever.
// Should the opening wait all the same, the guard ends the wait after ten seconds by opening the
// pipe's other end, and the test fails by name.
TEST(InputChannel, APipeIsRefusedWithoutWaitingForAWriter) {
  TempDir dir;
  const std::string pipe = (dir.Path() / "канал").string();
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0666), 0);
  std::mutex mutex;
  std::condition_variable doneChanged;
  bool done = false;
  bool released = false;
  std::thread guard([&] {
    std::unique_lock lock(mutex);
    if (doneChanged.wait_for(lock, std::chrono::seconds(10), [&] { return done; })) return;
    released = true;
    ::close(::open(pipe.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC));
  });

  InputChannel channel;
  const Status opened = channel.OpenForReading(pipe);
  {
    const std::lock_guard lock(mutex);
    done = true;
  }
  doneChanged.notify_all();
  guard.join();

  EXPECT_FALSE(released) << "opening the pipe waited for a writer";
  EXPECT_FALSE(opened.Ok());
  EXPECT_EQ(opened.Reason(), "это не обычный файл, а устройство или канал");
  EXPECT_TRUE(channel.ReadBlock().empty());
}

}  // namespace
