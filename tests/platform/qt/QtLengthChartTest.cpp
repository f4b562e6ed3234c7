#include <gtest/gtest.h>

#include <QAccessible>
#include <QFontMetrics>
#include <QImage>
#include <QPalette>
#include <algorithm>
#include <vector>

#include "platform/qt/QtLengthChart.h"

namespace {

// The bars as a picture of the chart shows them: one run of bar colour per bar along the row
// just above the axis, each with its height up from there, in device pixels.
struct BarSeen {
  int left = 0;
  int right = 0;
  int height = 0;
  bool crispTop = true;
};

QImage Picture(QtLengthChart& chart, double pixelRatio) {
  QImage image((QSizeF(chart.size()) * pixelRatio).toSize(), QImage::Format_RGB32);
  image.setDevicePixelRatio(pixelRatio);
  image.fill(chart.palette().color(QPalette::Window));
  chart.render(&image);
  return image;
}

bool IsBar(const QImage& image, const QtLengthChart& chart, int x, int y) {
  return image.pixelColor(x, y) == chart.palette().color(QPalette::Highlight);
}

// The lowest row that holds bar colour: the row just above the axis.
int RowAboveAxis(const QImage& image, const QtLengthChart& chart) {
  for (int y = image.height() - 1; y >= 0; --y) {
    for (int x = 0; x < image.width(); ++x) {
      if (IsBar(image, chart, x, y)) return y;
    }
  }
  return -1;
}

std::vector<BarSeen> BarsSeen(const QImage& image, const QtLengthChart& chart) {
  std::vector<BarSeen> bars;
  const int row = RowAboveAxis(image, chart);
  if (row < 0) return bars;
  for (int x = 0; x < image.width(); ++x) {
    if (!IsBar(image, chart, x, row)) continue;
    BarSeen bar{x, x, 0, true};
    while (bar.right + 1 < image.width() && IsBar(image, chart, bar.right + 1, row)) ++bar.right;
    const int middle = (bar.left + bar.right) / 2;
    while (row - bar.height >= 0 && IsBar(image, chart, middle, row - bar.height)) ++bar.height;
    const int above = row - bar.height;
    // Over a crisp top lies the plain background, not a blend of it with the bar.
    bar.crispTop =
        above < 0 || image.pixelColor(middle, above) == chart.palette().color(QPalette::Window);
    bars.push_back(bar);
    x = bar.right;
  }
  return bars;
}

const std::vector<LengthShare> kShares = {{1, 10}, {2, 40}, {3, 20}, {5, 25}, {9, 5}};

class QtLengthChartScale : public testing::TestWithParam<double> {};

// Each length gets its bar, left to right in the order given, as tall as its share of the largest,
// drawn at the full resolution of the device: at 1.5 and 2 device pixels per pixel the heights
// grow with the ratio and the tops stay crisp.
TEST_P(QtLengthChartScale, BarsAreProportionalToTheSharesAtEveryPixelRatio) {
  const double pixelRatio = GetParam();
  QtLengthChart chart(kShares);
  chart.resize(320, 240);
  const QImage image = Picture(chart, pixelRatio);
  const std::vector<BarSeen> bars = BarsSeen(image, chart);
  ASSERT_EQ(bars.size(), kShares.size());

  const int tallest = bars[1].height;
  EXPECT_GT(tallest, static_cast<int>(120 * pixelRatio));
  for (std::size_t i = 0; i < bars.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(bars[i].height, tallest * kShares[i].percent / 40, 1.0);
    EXPECT_TRUE(bars[i].crispTop);
    if (i > 0) {
      EXPECT_LT(bars[i - 1].right + 1, bars[i].left) << "no gap between bars";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(PixelRatios, QtLengthChartScale, testing::Values(1.0, 1.5, 2.0));

// Forty-five lengths in the narrowest chart the layout may give it: still one bar apiece, apart.
TEST(QtLengthChart, ManyLengthsKeepABarEachAtTheLeastWidth) {
  std::vector<LengthShare> shares;
  // The tallest, 7, first at length 6.
  for (int length = 1; length <= 45; ++length) shares.push_back({length, 1.0 + length % 7});
  QtLengthChart chart(shares);
  chart.resize(chart.minimumSizeHint());
  EXPECT_LT(chart.minimumSizeHint().width(), 300);
  const std::vector<BarSeen> bars = BarsSeen(Picture(chart, 1), chart);
  ASSERT_EQ(bars.size(), shares.size());
  for (std::size_t i = 0; i < bars.size(); ++i) {
    EXPECT_NEAR(bars[i].height, bars[5].height * shares[i].percent / 7, 1.0) << i;
  }
}

// Over many equal bars the per cents stay apart at every width the chart may get: in the row
// of numbers, ink joined across gaps narrower than a few pixels never spans more than one
// number, and some numbers are there.
TEST(QtLengthChart, NeighbouringPerCentsNeverRunTogether) {
  const std::vector<LengthShare> shares(12, LengthShare{0, 0.02});
  QtLengthChart chart(shares);
  const QFontMetrics metrics(chart.font());
  const int oneNumber = metrics.horizontalAdvance(QStringLiteral("0.02"));
  const QColor background = chart.palette().color(QPalette::Window);
  for (int width = chart.minimumSizeHint().width(); width <= 700; width += 7) {
    SCOPED_TRACE(width);
    chart.resize(width, 240);
    const QImage image = Picture(chart, 1);
    const std::vector<BarSeen> bars = BarsSeen(image, chart);
    ASSERT_EQ(bars.size(), shares.size());
    const int barTop = RowAboveAxis(image, chart) - bars[0].height + 1;
    int numbers = 0;
    int inkFrom = -1;
    int lastInk = -1;
    for (int x = 0; x <= image.width(); ++x) {
      bool ink = false;
      for (int y = std::max(0, barTop - metrics.height() - 4); y < barTop && x < image.width();
           ++y) {
        ink = ink || image.pixelColor(x, y) != background;
      }
      if (ink && (inkFrom < 0 || x - lastInk > 3)) {
        if (inkFrom >= 0) {
          EXPECT_LE(lastInk - inkFrom + 1, oneNumber + 1) << "at " << inkFrom;
        }
        inkFrom = x;
        ++numbers;
      }
      if (ink) lastInk = x;
    }
    if (inkFrom >= 0) {
      EXPECT_LE(lastInk - inkFrom + 1, oneNumber + 1) << "at " << inkFrom;
    }
    EXPECT_GT(numbers, 0);
  }
}

TEST(QtLengthChart, ScreenReadersHearEveryLengthWithItsShare) {
  QtLengthChart chart({{1, 33.33}, {2, 16.67}, {12, 50}});
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&chart);
  ASSERT_NE(accessible, nullptr);
  EXPECT_EQ(accessible->text(QAccessible::Name), QStringLiteral("Доли длин слов"));
  EXPECT_EQ(accessible->text(QAccessible::Description),
            QStringLiteral("длина 1: 33.33%, длина 2: 16.67%, длина 12: 50%"));
}

}  // namespace
