#include <gtest/gtest.h>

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

TEST(LengthChart, ScreenReadersHearEveryLengthWithItsShareInOrder) {
  EXPECT_EQ(Utf8FromCp1251(length_chart::Description({{1, 33.33}, {2, 16.67}, {12, 50}})),
            "длина 1: 33.33%, длина 2: 16.67%, длина 12: 50%");
  EXPECT_EQ(length_chart::Description({}), "");
  EXPECT_EQ(Utf8FromCp1251(length_chart::Name()), "Доли длин слов");
}

}  // namespace
