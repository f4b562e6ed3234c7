#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ProgressTitle.h"

namespace {

struct ProgressCase {
  const char* name;
  std::int64_t linesTotal;
  std::int64_t linesLeft;             // when the reading starts
  std::vector<std::int64_t> started;  // lines started, block by block
  std::vector<std::string> titles;    // the shares shown, in order
  std::int64_t linesLeftAtEnd;
};

TEST(ProgressTitle, ShowsTheShareLeftBeforeEveryFifthLine) {
  const ProgressCase cases[] = {
      {"twelve lines", 12, 12, {12}, {" 83.33", " 41.67"}, 0},
      {"twelve lines in odd blocks", 12, 12, {1, 2, 3, 6}, {" 83.33", " 41.67"}, 0},
      {"ten lines: the first title before any is read", 10, 10, {10}, {" 100.0", " 50.0"}, 0},
      {"a title is due on the block's first line", 10, 10, {5, 5}, {" 100.0", " 50.0"}, 0},
      {"and on its last", 10, 10, {1, 5, 4}, {" 100.0", " 50.0"}, 0},
      {"fewer than five lines", 4, 4, {4}, {}, 0},
      {"no lines", 0, 0, {}, {}, 0},
      {"a text grown since its count: clamped at 0",
       10,
       10,
       {22},
       {" 100.0", " 50.0", " 0.0", " 0.0", " 0.0"},
       -12},
      {"a text shrunk since its count", 1000, 1000, {3}, {" 100.0"}, 997},
      {"lines found where none were counted", 0, 0, {50}, {}, -50},
      {"single precision: 46.67", 3000, 1400, {1}, {" 46.67"}, 1399},
      {"below one per cent", 503, 5, {5}, {" 0.99"}, 0},
      {"an exact tie to even", 32000, 1000, {1}, {" 3.12"}, 999},
      {"many lines: 0.0 at the last title", 100000, 5, {5}, {" 0.0"}, 0},
  };
  for (const ProgressCase& c : cases) {
    SCOPED_TRACE(c.name);
    ProgressTitle progress("caption", c.linesTotal);
    std::vector<std::string> shown;
    std::int64_t linesLeft = c.linesLeft;
    for (const std::int64_t started : c.started) {
      linesLeft = progress.LinesStarted(
          linesLeft, started, [&shown](const std::string& title) { shown.push_back(title); });
    }
    std::vector<std::string> expected;
    for (const std::string& share : c.titles) expected.push_back("caption" + share + "%");
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(linesLeft, c.linesLeftAtEnd);
  }
}

}  // namespace
