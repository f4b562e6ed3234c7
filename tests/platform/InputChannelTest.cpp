#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/InputChannel.h"
#include "tests/support/TempDir.h"

namespace {

std::vector<std::string> AllLines(const std::string& path) {
  InputChannel channel;
  EXPECT_TRUE(channel.OpenForReading(path));
  std::vector<std::string> lines;
  while (!channel.AtEnd()) lines.push_back(channel.ReadLine());
  EXPECT_TRUE(channel.CloseAll());
  return lines;
}

struct LineCase {
  std::string bytes;
  std::vector<std::string> lines;
};

TEST(InputChannel, SplitsLinesAtCarriageReturns) {
  const LineCase cases[] = {
      {"", {}},
      {"A\r\nB", {"A", "B"}},
      {"A\r\nB\r\n", {"A", "B"}},
      {"A\rB", {"A", "B"}},
      {"A\nB", {"A\nB"}},
      {"\r", {""}},
      {"\r\r", {"", ""}},
      {"\r\n\r\n", {"", ""}},
      {"A\r\n\nB", {"A", "\nB"}},
      {"A\n\r", {"A\n"}},
      {"\n", {"\n"}},
      {"A\r\r\nB\n\r\n", {"A", "", "B\n"}},
      {std::string("x\0y\x1Az\r", 6), {std::string("x\0y\x1Az", 5)}},
  };
  TempDir dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.bytes));
    EXPECT_EQ(AllLines(dir.Write("lines.txt", c.bytes)), c.lines);
  }
}

// Lines longer than the read buffer, and a CR LF pair split across two buffer fills.
TEST(InputChannel, LinesCrossBufferBoundaries) {
  TempDir dir;
  const std::size_t buffer = std::size_t{1} << 20;
  const std::string longLine(3 * buffer + 17, 'x');
  std::string bytes = std::string(buffer - 1, 'a') + "\r\n" + longLine + "\r" + "\nlast";
  const auto lines = AllLines(dir.Write("long.txt", bytes));
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], std::string(buffer - 1, 'a'));
  EXPECT_EQ(lines[1], longLine);
  EXPECT_EQ(lines[2], "last");
}

// Counting must agree with reading line by line, also where a CR, or the LF of a CR LF pair,
// falls on either side of a buffer boundary.
TEST(InputChannel, CountingLinesAgreesWithReadingThem) {
  TempDir dir;
  const std::size_t buffer = std::size_t{1} << 20;
  std::mt19937 random(7);
  const std::string alphabet = "ab\r\r\n\n-";
  std::vector<std::string> inputs = {"",      "a",    "\r",     "\n",  "\r\n",
                                     "a\r\n", "a\rb", "\r\n\n", "\n\r"};
  for (int i = 0; i < 300; ++i) {
    std::string bytes(random() % 12, ' ');
    for (char& byte : bytes) byte = alphabet[random() % alphabet.size()];
    inputs.push_back(bytes);
  }
  for (const std::string tail : {"\r", "\r\n", "\r\nx", "\rx", "\n", "x"}) {
    inputs.push_back(std::string(buffer - 1, 'a') + tail);
    inputs.push_back(std::string(buffer - 2, 'a') + tail);
    inputs.push_back(std::string(buffer, 'a') + tail);
  }
  for (const auto& bytes : inputs) {
    const std::string path = dir.Write("count.txt", bytes);
    InputChannel channel;
    ASSERT_TRUE(channel.OpenForReading(path));
    const std::int64_t counted = channel.CountLinesToEnd();
    EXPECT_TRUE(channel.AtEnd());
    EXPECT_EQ(counted, static_cast<std::int64_t>(AllLines(path).size()))
        << testing::PrintToString(bytes.size() < 20 ? bytes : bytes.substr(bytes.size() - 5));
  }
}

TEST(InputChannel, WritesLinesWithCarriageReturnLineFeed) {
  TempDir dir;
  const std::string path = (dir.Path() / "out.txt").string();
  dir.Write("out.txt", "old content that is longer than the new one");
  InputChannel channel;
  ASSERT_TRUE(channel.OpenForWriting(path));
  channel.WriteLine("one");
  channel.WriteLine("");
  channel.WriteLine(std::string(2'500'000, 'z'));
  ASSERT_TRUE(channel.CloseAll());
  EXPECT_EQ(ReadFileBytes(path), "one\r\n\r\n" + std::string(2'500'000, 'z') + "\r\n");
}

TEST(InputChannel, ReportsTheSystemsReasonWhenOpeningFails) {
  TempDir dir;
  InputChannel channel;
  EXPECT_FALSE(channel.OpenForReading((dir.Path() / "missing.txt").string()));
  EXPECT_EQ(channel.Error(), "No such file or directory");
  EXPECT_TRUE(channel.AtEnd());
  EXPECT_FALSE(channel.OpenForWriting((dir.Path() / "no-folder" / "out.txt").string()));
  EXPECT_FALSE(channel.Error().empty());
  ASSERT_TRUE(channel.OpenForReading(dir.Write("ok.txt", "a")));
  EXPECT_TRUE(channel.Error().empty());
}

}  // namespace
