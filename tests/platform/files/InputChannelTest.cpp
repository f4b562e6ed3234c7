#include <gtest/gtest.h>

#include <random>
#include <string>

#include "platform/files/InputChannel.h"
#include "tests/support/TempDir.h"

namespace {

constexpr std::size_t kMiB = std::size_t{1} << 20;

TEST(InputChannel, BlocksHoldTheFileAsItIs) {
  TempDir dir;
  std::string bytes(3 * kMiB + 17, '\0');
  std::mt19937 random(11);
  for (char& byte : bytes) byte = static_cast<char>(random());
  InputChannel channel;
  ASSERT_TRUE(channel.OpenForReading(dir.Write("blocks.bin", bytes)).Ok());
  std::string read;
  for (auto block = channel.ReadBlock(); !block.empty(); block = channel.ReadBlock()) read += block;
  EXPECT_TRUE(channel.CloseAll().Ok());
  EXPECT_EQ(read, bytes);
  EXPECT_TRUE(channel.ReadBlock().empty());
}

TEST(InputChannel, ReportsTheSystemsReasonWhenOpeningFails) {
  TempDir dir;
  InputChannel channel;
  const Status missing = channel.OpenForReading((dir.Path() / "missing.txt").string());
  EXPECT_FALSE(missing.Ok());
  EXPECT_EQ(missing.Reason(), "No such file or directory");
  EXPECT_TRUE(channel.ReadBlock().empty());
  EXPECT_TRUE(channel.CloseAll().Ok());
  EXPECT_TRUE(channel.OpenForReading(dir.Write("ok.txt", "a")).Ok());
  EXPECT_EQ(channel.ReadBlock(), "a");
  EXPECT_TRUE(channel.CloseAll().Ok());
}

// A read error is kept until the file is closed, and told then.
TEST(InputChannel, AReadErrorIsToldWhenClosing) {
  InputChannel channel;
  ASSERT_TRUE(channel.OpenForReading("/proc/self/mem").Ok());  // fails at its first byte
  EXPECT_TRUE(channel.ReadBlock().empty());
  const Status closed = channel.CloseAll();
  EXPECT_FALSE(closed.Ok());
  EXPECT_EQ(closed.Reason(), "Input/output error");
}

}  // namespace
