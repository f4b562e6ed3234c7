#pragma once

#include <optional>
#include <string>
#include <vector>

#include "results/LengthShare.h"

// The report's picture, as every screen draws it: one bar per word length, in the report's
// order, as tall as its share of the largest share; under each bar its length, fewer of them
// where they would crowd; above a bar its per cent where there is room, the larger shares first.
// LayOut places every part in the room the screen gives the chart; the screens only measure the
// texts and paint what it says. Sizes are in pixels at 96 DPI (logical pixels on Qt); texts are
// Windows-1251 bytes.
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

// The least room the chart takes: a slot of kLeastSlot per length, or the axis caption's width if
// wider, and a plot of kLeastPlotHeight between the four lines of text.
inline constexpr int kLeastSlot = 2;
inline constexpr int kLeastPlotHeight = 60;
int LeastWidth(std::size_t lengths, int axisCaptionWidth);
int LeastHeight(int lineHeight);

// The most of a box's width the chart takes when the box scrolls its text, since the box cannot
// have the width it wants: two fifths, or the least width if more. The text gets the rest.
int SqueezedWidth(int boxWidth, int leastWidth);

// The largest share, which reaches the top.
double LargestShare(const std::vector<LengthShare>& shares);

// Every how many bars a length is written under its bar, so that the numbers keep apart: the
// widest length's text and a gap on each side within that many slots.
int LabelStep(double widestLength, double slot);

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

// A part of the chart: its left, top, right and bottom edges.
struct Area {
  double left = 0;
  double top = 0;
  double right = 0;
  double bottom = 0;

  double Width() const { return right - left; }
  double Height() const { return bottom - top; }
  double CentreX() const { return (left + right) / 2; }
  friend bool operator==(const Area&, const Area&) = default;
};

// What the screen measured of the texts it draws, in the chart's pixels.
struct TextSizes {
  double lineHeight = 0;
  double spaceWidth = 0;
  // The widest length's number.
  double widestLength = 0;
  // Each share's PercentText (NumberText.h), in the order of the shares.
  std::vector<double> percentWidths;
};

// Where each part of the chart goes in a room of width × height.
struct Layout {
  // "Доля слов, %": one line at the top, from the left margin; the screen writes it from its left.
  Area caption;
  // "Длина слова, букв": the bottom line, the screen writes it centred.
  Area axisCaption;
  // The line the bars stand on, one device pixel high.
  Area axis;
  // One bar per share, left to right in the order of the shares.
  std::vector<Area> bars;
  // A share's per cent over its bar, where it keeps apart from the others; written centred, on
  // the area's bottom.
  std::vector<std::optional<Area>> percents;
  // A length under its bar, every LabelStep-th; written centred, from the area's top.
  std::vector<std::optional<Area>> lengths;
};

// Lays the chart out in a room of `width` × `height`. The margins and gaps are those above times
// `scale` (the screen's DPI / 96 where the chart's pixels are device pixels). Every bar edge and
// the axis fall on a whole device pixel, `pixel` wide in the chart's pixels (1 / the device pixel
// ratio on Qt): the bars share the whole axis, each at least one device pixel wide and one short
// of the next, and the tallest reaches the top of the plot, under the room for its per cent.
Layout LayOut(const std::vector<LengthShare>& shares, double width, double height,
              const TextSizes& texts, double scale = 1, double pixel = 1);

// What a screen reader says of the chart besides its name:
// "длина 1: 33.33%, длина 2: 16.67%".
std::string Description(const std::vector<LengthShare>& shares);

}  // namespace length_chart
