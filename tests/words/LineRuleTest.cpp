#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "tests/support/ReferenceCount.h"
#include "words/LineRule.h"
#include "words/TextChunk.h"

namespace {

// Feeds the text in blocks of blockSize bytes (0: all at once).
std::int64_t CountLines(std::string_view text, std::size_t blockSize = 0,
                        TextKind kind = TextKind::kDos) {
  LineCounter counter(kind);
  if (blockSize == 0) blockSize = text.size() + 1;
  for (std::size_t at = 0; at < text.size(); at += blockSize) {
    counter.Read(text.substr(at, blockSize));
  }
  return counter.Lines();
}

// In DOS text a lone LF is an ordinary byte; in text of any other kind it ends a line.
TEST(LineRule, CountsLines) {
  struct Case {
    std::string bytes;
    std::int64_t dos, other;
  };
  const Case cases[] = {
      {"", 0, 0},         {"A\r\nB", 2, 2},         {"A\r\nB\r\n", 2, 2},
      {"A\rB", 2, 2},     {"A\nB", 1, 2},           {"A\nB\n", 1, 2},
      {"\r", 1, 1},       {"\r\r", 2, 2},           {"\r\n\r\n", 2, 2},
      {"A\r\n\nB", 2, 3}, {"A\n\r", 1, 2},          {"\n", 1, 1},
      {"\n\n", 1, 2},     {"A\r\r\nB\n\r\n", 3, 4}, {std::string("x\0y\x1Az\r", 6), 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.bytes));
    for (const std::size_t blockSize : {0, 1, 2, 3}) {
      EXPECT_EQ(CountLines(c.bytes, blockSize), c.dos);
      EXPECT_EQ(CountLines(c.bytes, blockSize, TextKind::kWindows1251), c.other);
    }
  }
}

// Also where a CR, or the LF of a CR LF pair, falls on either side of a chunk's or block's edge.
TEST(LineRule, CountingAgreesWithAPlainSplitIntoLines) {
  std::mt19937 random(7);
  const std::string alphabet = "ab\r\r\n\n-";
  std::vector<std::string> inputs;
  for (int i = 0; i < 300; ++i) {
    std::string bytes(random() % 300, ' ');
    for (char& byte : bytes) byte = alphabet[random() % alphabet.size()];
    inputs.push_back(bytes);
  }
  for (const std::string tail : {"\r", "\r\n", "\r\nx", "\rx", "\n", "x", "\r\r\n"}) {
    for (const std::size_t size : {62, 63, 64, 127, 128, 1000}) {
      inputs.push_back(std::string(size, 'a') + tail);
    }
  }
  for (const std::string tail : {"\n\n", "\n\r", "\nx"}) {
    for (const std::size_t size : {15, 16, 17, 63, 64, 1000}) {
      inputs.push_back(std::string(size, 'a') + tail);
    }
  }
  for (const auto& bytes : inputs) {
    SCOPED_TRACE(testing::PrintToString(bytes));
    for (const TextKind kind : {TextKind::kDos, TextKind::kWindows1251}) {
      const std::int64_t expected = CountReference(bytes, kind).lines;
      EXPECT_EQ(CountLines(bytes, 0, kind), expected);
      EXPECT_EQ(CountLines(bytes, 1 + random() % 130, kind), expected);
      EXPECT_EQ(CountLines(bytes, 64, kind), expected);
    }
  }
}

// What the masks of a chunk give must be what the plain reading, a byte at a time, gives.
struct Reading {
  std::int64_t lineStarts = 0;
  std::uint64_t lineEnds = 0;
  std::uint64_t pairedLineFeeds = 0;
  bool operator==(const Reading&) const = default;
};

Reading ReadByMasks(LineRule& rule, std::string_view bytes) {
  TextChunk chunk;
  chunk.Classify(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
  const LineRule::Found found = rule.Read(chunk.carriageReturns, chunk.lineFeeds, bytes.size());
  return {found.lineStarts, found.lineEnds, found.pairedLineFeeds};
}

// A line ends at a byte when the next byte starts one, or would: what follows a line end.
Reading ReadByByte(LineRule& rule, std::string_view chunk, TextKind kind) {
  Reading reading;
  for (std::size_t i = 0; i < chunk.size(); ++i) {
    const auto byte = static_cast<unsigned char>(chunk[i]);
    const bool paired = rule.PairsWithCarriageReturn() && byte == kLineFeed;
    if (paired) reading.pairedLineFeeds |= 1ULL << i;
    if (!paired && EndsLine(kind, byte)) reading.lineEnds |= 1ULL << i;
    if (rule.StartsLine(byte)) ++reading.lineStarts;
  }
  return reading;
}

TEST(LineRule, ChunkMasksAgreeWithThePlainReadingForEveryByteAtEveryPosition) {
  // What came before the chunk, and what surrounds the byte under test within it.
  const std::string before[] = {"", "x", "\r", "\r\n", "\n"};
  const std::string surroundings[] = {std::string(64, 'x'), std::string(64, '\r'),
                                      std::string(64, '\n'), [] {
                                        std::string pairs;
                                        while (pairs.size() < 64) pairs += "\r\n";
                                        return pairs;
                                      }()};
  for (const TextKind kind : {TextKind::kDos, TextKind::kWindows1251}) {
    for (const std::size_t size : {std::size_t{64}, std::size_t{37}}) {
      for (const std::string& prefix : before) {
        for (const std::string& surrounding : surroundings) {
          for (std::size_t at = 0; at < size; ++at) {
            for (int byte = 0; byte < 256; ++byte) {
              std::string chunk = surrounding.substr(0, size);
              chunk[at] = static_cast<char>(byte);
              LineRule byMasks(kind);
              LineRule byByte(kind);
              if (!prefix.empty()) {
                ReadByMasks(byMasks, prefix);
                ReadByByte(byByte, prefix, kind);
              }
              const Reading expected = ReadByByte(byByte, chunk, kind);
              const Reading read = ReadByMasks(byMasks, chunk);
              // What the chunk hands on to the next one: whether a line start or a pairing is
              // due.
              const Reading expectedAfter = ReadByByte(byByte, "\nx", kind);
              const Reading readAfter = ReadByMasks(byMasks, "\nx");
              if (read == expected && readAfter == expectedAfter) continue;
              ADD_FAILURE() << "byte " << byte << " at " << at << " of " << size << " after "
                            << testing::PrintToString(prefix) << " in "
                            << testing::PrintToString(surrounding.substr(0, 2))
                            << (kind == TextKind::kDos ? ", DOS" : ", Windows-1251");
              return;
            }
          }
        }
      }
    }
  }
}

// The kernel counts sixteen bytes a step and sums its byte counters every 255 steps.
TEST(LineRule, CarriageReturnCountAgreesWithAPlainCountForEveryByteAtEveryPosition) {
  for (const std::size_t size : {std::size_t{64}, std::size_t{45}}) {
    for (std::size_t at = 0; at < size; ++at) {
      for (int value = 0; value < 256; ++value) {
        std::string bytes(size, '\r');
        for (std::size_t i = 1; i < size; i += 3) bytes[i] = static_cast<char>(i);
        bytes[at] = static_cast<char>(value);
        const auto expected =
            static_cast<std::int64_t>(std::count(bytes.begin(), bytes.end(), '\r'));
        const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
        if (CountCarriageReturns(data, bytes.size()) == expected) continue;
        ADD_FAILURE() << "byte " << value << " at " << at << " of " << size;
        return;
      }
    }
  }
  for (const std::size_t size : {255 * 16 - 1, 255 * 16, 255 * 16 + 17, 3 * 255 * 16 + 5}) {
    const std::string crs(size, '\r');
    EXPECT_EQ(CountCarriageReturns(reinterpret_cast<const unsigned char*>(crs.data()), size),
              static_cast<std::int64_t>(size));
  }
}

// The count of lone LFs looks at each byte and the one before it, sixteen a step, the first
// byte's one before it told from outside.
TEST(LineRule, LoneLineFeedCountAgreesWithAPlainCountForEveryByteAtEveryPosition) {
  const auto plainCount = [](const std::string& bytes, bool afterCarriageReturn) {
    std::int64_t count = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      const bool afterCr = i == 0 ? afterCarriageReturn : bytes[i - 1] == '\r';
      count += bytes[i] == '\n' && !afterCr ? 1 : 0;
    }
    return count;
  };
  for (const std::size_t size : {std::size_t{64}, std::size_t{45}}) {
    for (std::size_t at = 0; at < size; ++at) {
      for (const int value : {int{'\r'}, int{'\n'}, int{'x'}, 0}) {
        for (const bool afterCarriageReturn : {false, true}) {
          std::string bytes;
          for (std::size_t i = 0; i < size; ++i) bytes += "\n\r\nx\n\n"[i % 6];
          bytes[at] = static_cast<char>(value);
          const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
          ASSERT_EQ(CountLoneLineFeeds(data, size, afterCarriageReturn),
                    plainCount(bytes, afterCarriageReturn))
              << "byte " << value << " at " << at << " of " << size;
        }
      }
    }
  }
  for (const std::size_t size : {255 * 16 - 1, 255 * 16 + 1, 255 * 16 + 17, 3 * 255 * 16 + 5}) {
    const std::string lineFeeds(size, '\n');
    EXPECT_EQ(
        CountLoneLineFeeds(reinterpret_cast<const unsigned char*>(lineFeeds.data()), size, true),
        static_cast<std::int64_t>(size) - 1);
  }
}

}  // namespace
