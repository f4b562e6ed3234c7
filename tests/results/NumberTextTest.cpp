#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "results/NumberText.h"

namespace {

TEST(NumberText, RoundHalfEvenSendsExactHalvesToTheEvenNeighbour) {
  const std::pair<double, std::int64_t> cases[] = {
      {2.5, 2}, {3.5, 4}, {-2.5, -2}, {12.5, 12}, {13.5, 14}, {12.51, 13}, {12.49, 12},
      {0.5, 0}, {1.5, 2}, {-0.5, 0},  {-1.5, -2}, {-1.2, -1}, {0, 0},      {412.5, 412},
  };
  for (const auto& [x, rounded] : cases) EXPECT_EQ(RoundHalfEven(x), rounded) << x;
}

TEST(NumberText, SignedNumberTextHasASignPositionAndNoNeedlessDigits) {
  const std::pair<double, std::string> cases[] = {
      {3, " 3"},
      {25, " 25"},
      {12.5, " 12.5"},
      {33.33, " 33.33"},
      {0.07, " .07"},
      {0, " 0"},
      {100, " 100"},
      {-4, "-4"},
      {1e15 - 1, " 999999999999999"},
      {4.12, " 4.12"},
      {0.01, " .01"},
      {1234567, " 1234567"},
      {1.0 / 3, " .333333333333333"},
      {2.0 / 3, " .666666666666667"},
      {-0.25, "-.25"},
      {150, " 150"},
  };
  for (const auto& [x, text] : cases) EXPECT_EQ(SignedNumberText(x), text) << x;
}

TEST(NumberText, SinglePrecisionValuesUseSevenDigits) {
  EXPECT_EQ(SignedNumberText(46.67f, 7), " 46.67");  // held slightly below 46.67
  EXPECT_EQ(SignedNumberText(83.33f, 7), " 83.33");
  EXPECT_EQ(SignedNumberText(0.1f, 7), " .1");
  EXPECT_EQ(SignedNumberText(1234567.f, 7), " 1234567");
}

TEST(NumberText, PlainNumberTextIsBareDigits) {
  EXPECT_EQ(PlainNumberText(123), "123");
  EXPECT_EQ(PlainNumberText(0), "0");
  EXPECT_EQ(PlainNumberText(-7), "-7");
  EXPECT_EQ(PlainNumberText(146000), "146000");
}

// The per cents of the report's picture.
TEST(NumberText, PerCentsHaveAtMostTwoDecimalsAndNoTrailingZeros) {
  const struct {
    double percent;
    const char* text;
  } cases[] = {{33.33, "33.33"}, {12.5, "12.5"}, {100, "100"}, {10, "10"},
               {0.01, "0.01"},   {7.1, "7.1"},   {0, "0"},     {3.12, "3.12"}};
  for (const auto& [percent, text] : cases) {
    EXPECT_EQ(PercentText(percent), text) << percent;
  }
}

// Below one per cent a zero stands before the point (0.99), from one per cent on none does.
TEST(NumberText, ProgressPercentFollowsSinglePrecisionSteps) {
  const std::pair<double, std::string> cases[] = {
      {1, " 100.0"},        {10.0 / 12, " 83.33"}, {5.0 / 12, " 41.67"},   {0.4625, " 46.25"},
      {0.05, " 5.0"},       {0.0012, " 0.12"},     {5.0 / 100000, " 0.0"}, {1.0 / 800, " 0.12"},
      {1.0 / 32, " 3.12"},  {5.0 / 503, " 0.99"},  {0.4667, " 46.67"},     {0.5, " 50.0"},
      {21.0 / 23, " 91.3"}, {0, " 0.0"},           {0.01, " 1.0"},         {0.0101, " 1.01"},
  };
  for (const auto& [lines, text] : cases) {
    EXPECT_EQ(FormatProgressPercent(static_cast<float>(lines)), text) << lines;
  }
}

// The program runs under the user's locale; a Russian one writes decimal commas in C's
// own formatting, and the numbers here must not follow it.
TEST(NumberText, IgnoresARussianLocale) {
  const std::string previous = std::setlocale(LC_ALL, nullptr);
  // The locale's name on Linux, then on Windows.
  const bool russian = std::setlocale(LC_ALL, "ru_RU.UTF-8") != nullptr ||
                       std::setlocale(LC_ALL, "Russian_Russia.1251") != nullptr;
  ASSERT_TRUE(russian) << "no Russian locale";
  char probe[16];
  std::snprintf(probe, sizeof probe, "%.2f", 33.33);
  EXPECT_STREQ(probe, "33,33");  // the locale is really in force
  EXPECT_EQ(SignedNumberText(33.33), " 33.33");
  EXPECT_EQ(SignedNumberText(1234567.5), " 1234567.5");
  EXPECT_EQ(FormatProgressPercent(10.0f / 12), " 83.33");
  EXPECT_EQ(PercentText(33.33), "33.33");
  std::setlocale(LC_ALL, previous.c_str());
}

}  // namespace
