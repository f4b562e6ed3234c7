/*
 * Computes the length chart's geometry with no toolkit: the sizes it asks for, which labels fit,
 * and the areas of the caption, axis, bars, per cents and lengths. LayOut builds a Plot from the
 * room and the measured texts and places each bar with BarArea. It then uses PercentsShown and
 * LabelStep to decide which per cent and length labels get an area. A label left out stays an
 * empty optional, so every vector lines up with the shares. The screen measures the texts
 * beforehand and passes them in TextSizes.
 */
#include "results/LengthChart.h"

#include <algorithm>
#include <cmath>

#include "results/NumberText.h"
#include "words/Cp1251.h"

namespace length_chart {

std::string Name() {
  return Cp1251FromUtf8("Доли длин слов");
}

std::string Caption() {
  return Cp1251FromUtf8("Доля слов, %");
}

std::string AxisCaption() {
  return Cp1251FromUtf8("Длина слова, букв");
}

int WantedWidth(std::size_t lengths) {
  // Example: 5 lengths want 5·36 + 16 = 196, raised to 240; 20 lengths want 736, cut to 560.
  const int wanted = static_cast<int>(lengths) * kWantedSlot + 2 * kSideMargin;
  return std::clamp(wanted, kLeastWidth, kMostWidth);
}

int LeastWidth(std::size_t lengths, int axisCaptionWidth) {
  return std::max(static_cast<int>(lengths) * kLeastSlot, axisCaptionWidth) + 2 * kSideMargin;
}

int LeastHeight(int lineHeight) {
  // Four text lines: the caption, the per cents, the lengths and the axis caption.
  return 4 * lineHeight + kLeastPlotHeight;
}

int SqueezedWidth(int boxWidth, int leastWidth) {
  // Example: a 700-pixel box gives the chart 280 pixels unless its least width is larger.
  return std::max(leastWidth, boxWidth * 2 / 5);
}

double LargestShare(const std::vector<LengthShare>& shares) {
  // Starts at 0, so an empty list gives 0, which BarArea takes as no height.
  double largest = 0;
  for (const LengthShare& share : shares) largest = std::max(largest, share.percent);
  return largest;
}

int LabelStep(double widestLength, double slot) {
  // Example: a 20-pixel number with 3-pixel gaps needs 26 pixels; with 10-pixel slots that is
  // ceil(2.6) = 3, so every third length is written. The result is at least 1, even when a slot is
  // wider than needed.
  return std::max(1, static_cast<int>(std::ceil((widestLength + 2 * kLabelGap) / slot)));
}

std::vector<bool> PercentsShown(const std::vector<LengthShare>& shares,
                                const std::vector<PercentLabel>& labels, double spaceWidth,
                                double left, double right) {
  std::vector<std::size_t> order(shares.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  // Indices by share, largest first; stable_sort keeps equal shares in report order, so the
  // shorter length wins a tie.
  std::stable_sort(order.begin(), order.end(), [&shares](std::size_t a, std::size_t b) {
    return shares[a].percent > shares[b].percent;
  });
  std::vector<bool> shown(shares.size(), false);
  for (const std::size_t i : order) {
    const double from = labels[i].centre - labels[i].width / 2;
    const double to = labels[i].centre + labels[i].width / 2;
    // A label that would stick out of the room is dropped, not shifted.
    if (from < left || to > right) continue;
    bool apart = true;
    for (std::size_t j = 0; j < shown.size() && apart; ++j) {
      if (!shown[j]) continue;
      const double otherFrom = labels[j].centre - labels[j].width / 2;
      const double otherTo = labels[j].centre + labels[j].width / 2;
      // Apart only if at least spaceWidth separates the two labels on one side or the other; the
      // loop stops at the first clash.
      apart = to + spaceWidth <= otherFrom || otherTo + spaceWidth <= from;
    }
    shown[i] = apart;
  }
  return shown;
}

namespace {

// Where the bars stand, in the chart's pixels.
struct Plot {
  // The size of one device pixel in chart pixels.
  double pixel = 1;
  double margin = 0;
  double top = 0;
  double baseline = 0;
  // The width each length gets, gap to the next bar included.
  double slot = 1;
  double largest = 0;

  // A coordinate moved to the nearest edge between device pixels, so that an edge is crisp.
  double OnPixel(double coordinate) const { return std::round(coordinate / pixel) * pixel; }
};

// The bar of the i-th length: in its slot from the left, as tall as its share of the largest,
// every edge on a device pixel, at least one device pixel wide and one short of the next bar.
Area BarArea(const Plot& plot, std::size_t i, double percent) {
  // slotLeft stays unrounded, so rounding does not accumulate from bar to bar.
  const double slotLeft = plot.margin + plot.slot * static_cast<double>(i);
  const double left = plot.OnPixel(slotLeft);
  const double nextLeft = plot.OnPixel(slotLeft + plot.slot);
  // The lower bound wins when the slot is tiny. Example: margin 8, slot 36, pixel 1, i 0: left 8,
  // next 44, right = min(round(33.2) = 33, 43) = 33.
  const double right =
      std::max(std::min(plot.OnPixel(slotLeft + plot.slot * kBarShare), nextLeft - plot.pixel),
               left + plot.pixel);
  const double tallest = plot.baseline - plot.top;
  // Heights scale to the largest share, so the largest reaches plot.top; with no positive share
  // every bar is flat.
  const double height = plot.largest > 0 ? tallest * percent / plot.largest : 0;
  return {left, plot.OnPixel(plot.baseline - height), right, plot.baseline};
}

}  // namespace

Layout LayOut(const std::vector<LengthShare>& shares, double width, double height,
              const TextSizes& texts, double scale, double pixel) {
  const double line = texts.lineHeight;
  const double gap = kLabelGap * scale;
  Plot plot;
  plot.pixel = pixel;
  plot.margin = kSideMargin * scale;
  // From the top: the caption, the per cents over the tallest bar, the bars, the axis, the
  // lengths and the axis caption.
  plot.top = 2 * line + gap;
  // Two lines and a gap are kept under the axis, for the lengths and the axis caption.
  plot.baseline = plot.OnPixel(height - 2 * line - gap);
  plot.slot =
      (width - 2 * plot.margin) / static_cast<double>(std::max<std::size_t>(shares.size(), 1));
  plot.largest = LargestShare(shares);

  Layout layout;
  layout.caption = {plot.margin, 0, width - plot.margin, line};
  layout.axisCaption = {0, height - line, width, height};
  layout.axis = {plot.margin, plot.baseline, width - plot.margin, plot.baseline + pixel};
  std::vector<PercentLabel> labels;
  for (std::size_t i = 0; i < shares.size(); ++i) {
    layout.bars.push_back(BarArea(plot, i, shares[i].percent));
    // at() throws if the screen measured fewer per cents than there are shares.
    labels.push_back({layout.bars.back().CentreX(), texts.percentWidths.at(i)});
  }
  // Per cents may use the whole width, margins included.
  const std::vector<bool> shown = PercentsShown(shares, labels, texts.spaceWidth, 0, width);
  const auto step =
      static_cast<std::size_t>(LabelStep(texts.widestLength / scale, plot.slot / scale));
  for (std::size_t i = 0; i < shares.size(); ++i) {
    const Area& bar = layout.bars[i];
    const double centre = bar.CentreX();
    // An entry is pushed for every share, empty when not shown, so percents[i] and lengths[i] line
    // up with bars[i].
    layout.percents.emplace_back();
    if (shown[i]) {
      // Room for the text and a pixel each side, so that no screen clips its last column.
      const double room = labels[i].width + 2 * scale;
      layout.percents.back() =
          Area{centre - room / 2, bar.top - gap - line, centre + room / 2, bar.top - gap};
    }
    layout.lengths.emplace_back();
    // Lengths 0, step, 2·step and so on get a label, each centred in a room as wide as the slots
    // it stands for.
    if (i % step == 0) {
      const double room = plot.slot * static_cast<double>(step);
      layout.lengths.back() = Area{centre - room / 2, plot.baseline + gap, centre + room / 2,
                                   plot.baseline + gap + line};
    }
  }
  return layout;
}

std::string Description(const std::vector<LengthShare>& shares) {
  const std::string length = Cp1251FromUtf8("длина ");
  std::string text;
  // Entries are joined by ", "; an empty list gives an empty string.
  for (const LengthShare& share : shares) {
    if (!text.empty()) text += ", ";
    text.append(length)
        .append(PlainNumberText(share.length))
        .append(": ")
        .append(PercentText(share.percent))
        .append("%");
  }
  return text;
}

}  // namespace length_chart
