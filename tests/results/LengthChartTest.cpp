#include <gtest/gtest.h>

#include <vector>

#include "results/LengthChart.h"
#include "words/Cp1251.h"

namespace {

TEST(LengthChart, PerCentsHaveAtMostTwoDecimalsAndNoTrailingZeros) {
  const struct {
    double percent;
    const char* text;
  } cases[] = {{33.33, "33.33"}, {12.5, "12.5"}, {100, "100"}, {10, "10"},
               {0.01, "0.01"},   {7.1, "7.1"},   {0, "0"},     {3.12, "3.12"}};
  for (const auto& [percent, text] : cases) {
    EXPECT_EQ(length_chart::PercentText(percent), text) << percent;
  }
}

// Numbers 24 wide over bars 20 apart overlap their neighbours: the larger share wins its place,
// the leftmost among equals, and whatever would come within a space (4) of a written one, or
// out of the chart, is left out.
TEST(LengthChart, PerCentsAreWrittenLargestFirstWhereTheyKeepApart) {
  using length_chart::PercentLabel;
  const std::vector<PercentLabel> crowded{{20, 24}, {40, 24}, {60, 24}};
  const struct {
    const char* name;
    std::vector<LengthShare> shares;
    std::vector<PercentLabel> labels;
    double right;
    std::vector<bool> shown;
  } cases[] = {
      {"room for all",
       {{1, 5}, {2, 9}, {3, 5}},
       {{10, 20}, {50, 20}, {90, 20}},
       100,
       {true, true, true}},
      {"the largest between two", {{1, 5}, {2, 9}, {3, 5}}, crowded, 100, {false, true, false}},
      {"equals, leftmost first", {{1, 5}, {2, 5}, {3, 5}}, crowded, 100, {true, false, true}},
      {"within a space of another", {{1, 5}, {2, 9}}, {{20, 24}, {46, 24}}, 100, {false, true}},
      {"out of the chart", {{1, 5}, {2, 5}, {3, 9}}, crowded, 70, {true, false, false}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(length_chart::PercentsShown(c.shares, c.labels, 4, 0, c.right), c.shown) << c.name;
  }
}

TEST(LengthChart, ScreenReadersHearEveryLengthWithItsShareInOrder) {
  EXPECT_EQ(Utf8FromCp1251(length_chart::Description({{1, 33.33}, {2, 16.67}, {12, 50}})),
            "длина 1: 33.33%, длина 2: 16.67%, длина 12: 50%");
  EXPECT_EQ(length_chart::Description({}), "");
  EXPECT_EQ(Utf8FromCp1251(length_chart::Name()), "Доли длин слов");
}

}  // namespace
