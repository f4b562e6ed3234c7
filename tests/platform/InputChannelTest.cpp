/*
 * Reads files through InputChannel the way a run does: opened, counted to the end or read block by
 * block, then closed. The tests pin the line rule, its agreement with CountReference wherever a
 * buffer edge falls, byte-for-byte block reading, and the state left after a failed open.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/InputChannel.h"
#include "tests/fuzz/ReferenceCount.h"
#include "tests/support/TempDir.h"

namespace {

constexpr std::size_t kMiB = std::size_t{1} << 20;

// Checks besides the count that counting consumes everything, so a further ReadBlock is empty, and
// that CloseAll succeeds.
std::int64_t CountLines(const std::string& path) {
  InputChannel channel;
  EXPECT_TRUE(channel.OpenForReading(path));
  const std::int64_t lines = channel.CountLinesToEnd();
  EXPECT_TRUE(channel.ReadBlock().empty());
  EXPECT_TRUE(channel.CloseAll());
  return lines;
}

TEST(InputChannel, CountsLinesByTheLineRule) {
  // A CR or CR LF ends a line, a lone LF is an ordinary byte, and unended text counts as a line:
  // "A\n\r" is one line, "A\r\n\nB" two; NUL and 0x1A count as plain bytes.
  const std::pair<std::string, std::int64_t> cases[] = {
      {"", 0},
      {"A\r\nB", 2},
      {"A\r\nB\r\n", 2},
      {"A\rB", 2},
      {"A\nB", 1},
      {"\r", 1},
      {"\r\r", 2},
      {"\r\n\r\n", 2},
      {"A\r\n\nB", 2},
      {"A\n\r", 1},
      {"\n", 1},
      {"A\r\r\nB\n\r\n", 3},
      {std::string("x\0y\x1Az\r", 6), 1},
  };
  TempDir dir;
  for (const auto& [bytes, lines] : cases) {
    EXPECT_EQ(CountLines(dir.Write("lines.txt", bytes)), lines) << testing::PrintToString(bytes);
  }
}

// Also where a CR, or the LF of a CR LF pair, falls on either side of a buffer's edge.
TEST(InputChannel, CountingAgreesWithTheRuleAcrossBufferEdges) {
  TempDir dir;
  // A fixed seed keeps the 300 short inputs the same on every run.
  std::mt19937 random(7);
  const std::string alphabet = "ab\r\r\n\n-";
  std::vector<std::string> inputs;
  for (int i = 0; i < 300; ++i) {
    std::string bytes(random() % 12, ' ');
    for (char& byte : bytes) byte = alphabet[random() % alphabet.size()];
    inputs.push_back(bytes);
  }
  for (const std::string tail : {"\r", "\r\n", "\r\nx", "\rx", "\n", "x", "\r\r\n"}) {
    // Sizes just under and at a quarter MiB and a MiB put each tail's CR or LF at both sides of
    // those offsets.
    for (const std::size_t size : {kMiB / 4 - 2, kMiB / 4 - 1, kMiB / 4, kMiB - 1}) {
      inputs.push_back(std::string(size, 'a') + tail);
    }
  }
  for (const auto& bytes : inputs) {
    // Long inputs show only their last five bytes, where the edge case lies.
    const std::string shown = bytes.size() < 20 ? bytes : bytes.substr(bytes.size() - 5);
    EXPECT_EQ(CountLines(dir.Write("count.txt", bytes)), CountReference(bytes).lines)
        << bytes.size() << " bytes ending " << testing::PrintToString(shown);
  }
}

TEST(InputChannel, BlocksHoldTheFileAsItIs) {
  TempDir dir;
  std::string bytes(3 * kMiB + 17, '\0');
  std::mt19937 random(11);
  for (char& byte : bytes) byte = static_cast<char>(random());
  InputChannel channel;
  ASSERT_TRUE(channel.OpenForReading(dir.Write("blocks.bin", bytes)));
  std::string read;
  // The loop stops at the first empty block, which marks the end of the file.
  for (auto block = channel.ReadBlock(); !block.empty(); block = channel.ReadBlock()) read += block;
  EXPECT_TRUE(channel.CloseAll());
  EXPECT_EQ(read, bytes);
}

TEST(InputChannel, ReportsTheSystemsReasonWhenOpeningFails) {
  TempDir dir;
  InputChannel channel;
  EXPECT_FALSE(channel.OpenForReading((dir.Path() / "missing.txt").string()));
  EXPECT_EQ(channel.Error(), "No such file or directory");
  EXPECT_TRUE(channel.ReadBlock().empty());
  // A failed open leaves the channel at end of input, so counting gives 0 rather than failing.
  EXPECT_EQ(channel.CountLinesToEnd(), 0);
  ASSERT_TRUE(channel.OpenForReading(dir.Write("ok.txt", "a")));
  // A later open that succeeds clears the earlier error.
  EXPECT_TRUE(channel.Error().empty());
}

}  // namespace
