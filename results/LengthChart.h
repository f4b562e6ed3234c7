#pragma once

#include <string>
#include <vector>

#include "results/LengthShare.h"

// The report's picture, as every screen draws it: one bar per word length, in the report's
// order, as tall as its share of the largest share; under each bar its length, fewer of them
// where they would crowd; above a bar its per cent where there is room, the larger shares first.
// Sizes are in pixels at 96 DPI (logical pixels on Qt); texts are Windows-1251 bytes.
namespace length_chart {

// Room left and right of the bars, and between a label and what it labels.
inline constexpr int kSideMargin = 8;
inline constexpr int kLabelGap = 3;
// The size the chart asks for: a slot of this width per length, within these bounds.
inline constexpr int kWantedSlot = 36;
inline constexpr int kLeastWidth = 240;
inline constexpr int kMostWidth = 560;
inline constexpr int kWantedHeight = 240;
// The share of its slot a bar takes; the rest is the gap to the next bar.
inline constexpr double kBarShare = 0.7;

// The name screen readers give the chart ("Доли длин слов"), the caption over the bars ("Доля
// слов, %") and the one under the lengths ("Длина слова, букв").
std::string Name();
std::string Caption();
std::string AxisCaption();

// The width the chart asks for with this many lengths.
int WantedWidth(std::size_t lengths);

// The largest share, which reaches the top.
double LargestShare(const std::vector<LengthShare>& shares);

// Every how many bars a length is written under its bar, so that the numbers keep apart: the
// widest length's text and a gap on each side within that many slots.
int LabelStep(int widestLength, double slot);

// One per cent's text over its bar: the middle of the bar and the text's width.
struct PercentLabel {
  double centre = 0;
  double width = 0;
};

// Which per cents are written, one flag per length: the larger shares first, each only where it
// keeps `spaceWidth` from every one already written and stays between `left` and `right`, so that
// the tallest bars are labelled and no two numbers run together.
std::vector<bool> PercentsShown(const std::vector<LengthShare>& shares,
                                const std::vector<PercentLabel>& labels, double spaceWidth,
                                double left, double right);

// A share as the chart writes it, whatever the locale: at most two decimals, no trailing zeros
// ("33.33", "12.5", "100").
std::string PercentText(double percent);

// What a screen reader says of the chart besides its name:
// "длина 1: 33.33%, длина 2: 16.67%".
std::string Description(const std::vector<LengthShare>& shares);

}  // namespace length_chart
