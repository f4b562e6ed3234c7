// The input channel on every system: the same blocks, peeks and reasons. What only one system
// has is in InputChannelPosixTest.cpp and InputChannelWin32Test.cpp.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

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

TEST(InputChannel, BlocksAreNoLargerThanAsked) {
  TempDir dir;
  InputChannel channel(3);
  ASSERT_TRUE(channel.OpenForReading(dir.Write("seven.txt", "1234567")).Ok());
  std::vector<std::string> blocks;
  for (auto block = channel.ReadBlock(); !block.empty(); block = channel.ReadBlock()) {
    blocks.emplace_back(block);
  }
  EXPECT_EQ(blocks, (std::vector<std::string>{"123", "456", "7"}));
}

// A peek at the start takes nothing away: the blocks that follow still hold the whole file, for
// every block size, also where the peek spans several of them or the whole file is shorter.
TEST(InputChannel, APeekAtTheStartTakesNothingAway) {
  TempDir dir;
  std::string bytes(InputChannel::kPeekBytes * 3 + 5, '\0');
  std::mt19937 random(7);
  for (char& byte : bytes) byte = static_cast<char>(random());
  const std::string whole = dir.Write("whole.bin", bytes);
  const std::string shortFile = dir.Write("short.bin", bytes.substr(0, 100));
  for (const std::size_t blockBytes :
       {std::size_t{1}, std::size_t{4096}, InputChannel::kBlockBytes}) {
    for (const std::string& path : {whole, shortFile}) {
      SCOPED_TRACE(testing::Message() << path << " in blocks of " << blockBytes);
      const std::string expected = ReadFileBytes(path);
      InputChannel channel(blockBytes);
      ASSERT_TRUE(channel.OpenForReading(path).Ok());
      EXPECT_EQ(channel.Peek(), expected.substr(0, InputChannel::kPeekBytes));
      std::string read(channel.ReadBlock());
      // A second peek after the first block starts where that block ended.
      EXPECT_EQ(channel.Peek(), expected.substr(read.size(), InputChannel::kPeekBytes));
      for (auto block = channel.ReadBlock(); !block.empty(); block = channel.ReadBlock()) {
        read += block;
      }
      EXPECT_EQ(read, expected);
      EXPECT_TRUE(channel.Peek().empty());
      EXPECT_TRUE(channel.CloseAll().Ok());
    }
  }
}

}  // namespace
