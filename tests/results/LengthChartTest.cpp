#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "results/LengthChart.h"
#include "words/Cp1251.h"

namespace {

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

// A length's number and a gap each side (16 pixels here) within as few slots as hold it: whole
// multiples of the slot need exactly that many, anything more one slot more.
TEST(LengthChart, LengthsAreWrittenUnderEveryFewBarsSoThatTheyKeepApart) {
  const struct {
    double widest;
    double slot;
    int step;
  } cases[] = {{10, 16, 1},  {10, 20, 1},  {10, 8, 2},   {10, 5, 4},    {10, 5.5, 3},
               {10, 7.9, 3}, {10, 3.2, 5}, {10, 3.6, 5}, {13, 3.63, 6}, {10, 0.5, 32}};
  for (const auto& c : cases) {
    EXPECT_EQ(length_chart::LabelStep(c.widest, c.slot), c.step)
        << "widest " << c.widest << ", slot " << c.slot;
  }
}

length_chart::TextSizes Texts(std::size_t shares, double percentWidth = 20) {
  length_chart::TextSizes texts;
  texts.lineHeight = 15;
  texts.spaceWidth = 4;
  texts.widestLength = 14;
  texts.percentWidths.assign(shares, percentWidth);
  return texts;
}

std::vector<LengthShare> Shares(int count) {
  std::vector<LengthShare> shares;
  for (int length = 1; length <= count; ++length) shares.push_back({length, 1.0 + length % 7});
  return shares;
}

bool OnPixel(double coordinate, double pixel) {
  return std::abs(coordinate / pixel - std::round(coordinate / pixel)) < 1e-9;
}

// However many lengths and whatever width the chart may get (no less than its least) and device
// pixels, the bars stand side by side
// over the whole axis, the first at its start and the last reaching its end short of one gap;
// each is at least one device pixel wide and one short of the next, with every edge on a device
// pixel.
TEST(LengthChart, BarsShareTheWholeAxisOnWholeDevicePixels) {
  for (const int count : {1, 3, 12, 45, 150}) {
    for (const double wanted : {240.0, 317.0, 560.0, 1120.0}) {
      const double width = std::max<double>(wanted, length_chart::LeastWidth(count, 0));
      for (const double pixel : {1.0, 0.5, 2.0 / 3.0}) {
        SCOPED_TRACE(testing::Message() << count << " bars in " << width << " at " << pixel);
        const auto layout = length_chart::LayOut(Shares(count), width, 240, Texts(count), 1, pixel);
        ASSERT_EQ(layout.bars.size(), static_cast<std::size_t>(count));
        const double slot = (width - 2 * length_chart::kSideMargin) / count;
        EXPECT_NEAR(layout.bars.front().left, layout.axis.left, pixel);
        EXPECT_GE(layout.bars.back().right,
                  layout.axis.right - slot * (1 - length_chart::kBarShare) - pixel);
        EXPECT_LE(layout.bars.back().right, layout.axis.right);
        for (std::size_t i = 0; i < layout.bars.size(); ++i) {
          const auto& bar = layout.bars[i];
          EXPECT_GE(bar.Width(), pixel - 1e-9) << i;
          EXPECT_TRUE(OnPixel(bar.left, pixel) && OnPixel(bar.right, pixel) &&
                      OnPixel(bar.top, pixel) && OnPixel(bar.bottom, pixel))
              << i;
          if (i > 0) {
            EXPECT_GE(bar.left - layout.bars[i - 1].right, pixel - 1e-9) << i;
          }
        }
      }
    }
  }
}

// The plot takes all the height it is given: the tallest bar reaches from the axis to the room
// for its per cent under the caption, the others in proportion; the lengths and the axis caption
// stay at the bottom.
TEST(LengthChart, BarsUseTheHeightTheyAreGiven) {
  const std::vector<LengthShare> shares{{1, 10}, {2, 40}, {3, 20}};
  for (const double height : {120.0, 240.0, 611.0}) {
    SCOPED_TRACE(height);
    const auto layout = length_chart::LayOut(shares, 300, height, Texts(3));
    const double gap = length_chart::kLabelGap;
    EXPECT_EQ(layout.axisCaption, (length_chart::Area{0, height - 15, 300, height}));
    EXPECT_NEAR(layout.axis.top, height - 2 * 15 - gap, 0.5);
    const double tallest = layout.axis.top - (2 * 15 + gap);
    EXPECT_NEAR(layout.bars[1].Height(), tallest, 0.5);
    EXPECT_NEAR(layout.bars[0].Height(), tallest / 4, 0.5);
    EXPECT_NEAR(layout.bars[2].Height(), tallest / 2, 0.5);
    for (const auto& bar : layout.bars) EXPECT_EQ(bar.bottom, layout.axis.top);
    ASSERT_TRUE(layout.percents[1].has_value());
    EXPECT_EQ(layout.percents[1]->bottom, layout.bars[1].top - gap);
    EXPECT_GE(layout.percents[1]->top, layout.caption.bottom);
  }
}

// Per cents where they keep apart (the larger first), lengths under every few bars, each centred
// on its bar; at twice the DPI the gaps double as well.
TEST(LengthChart, LabelsAreCentredOnTheirBarsWhereTheyHaveRoom) {
  const std::vector<LengthShare> shares{{1, 10}, {2, 40}, {3, 20}, {4, 30}};
  for (const double scale : {1.0, 2.0}) {
    SCOPED_TRACE(scale);
    // Slots of 20 pixels (times scale): per cents 30 wide keep apart only every other bar.
    auto texts = Texts(4, 30 * scale);
    texts.widestLength = 14 * scale;
    const double width = (4 * 20 + 2 * length_chart::kSideMargin) * scale;
    const auto layout = length_chart::LayOut(shares, width, 240 * scale, texts, scale);
    EXPECT_FALSE(layout.percents[0].has_value());
    EXPECT_TRUE(layout.percents[1].has_value());
    EXPECT_FALSE(layout.percents[2].has_value());
    EXPECT_TRUE(layout.percents[3].has_value());
    // 14 and two gaps of 3 need one slot of 20: every length is written.
    for (std::size_t i = 0; i < shares.size(); ++i) {
      ASSERT_TRUE(layout.lengths[i].has_value()) << i;
      EXPECT_DOUBLE_EQ(layout.lengths[i]->CentreX(), layout.bars[i].CentreX());
      EXPECT_DOUBLE_EQ(layout.lengths[i]->top, layout.axis.top + length_chart::kLabelGap * scale);
    }
    EXPECT_DOUBLE_EQ(layout.percents[1]->CentreX(), layout.bars[1].CentreX());
    EXPECT_DOUBLE_EQ(layout.caption.left, length_chart::kSideMargin * scale);
  }
}

TEST(LengthChart, ScreenReadersHearEveryLengthWithItsShareInOrder) {
  EXPECT_EQ(Utf8FromCp1251(length_chart::Description({{1, 33.33}, {2, 16.67}, {12, 50}})),
            "длина 1: 33.33%, длина 2: 16.67%, длина 12: 50%");
  EXPECT_EQ(length_chart::Description({}), "");
  EXPECT_EQ(Utf8FromCp1251(length_chart::Name()), "Доли длин слов");
}

}  // namespace
