#include "results/LengthChart.h"

#include <algorithm>
#include <charconv>
#include <cmath>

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
  const int wanted = static_cast<int>(lengths) * kWantedSlot + 2 * kSideMargin;
  return std::clamp(wanted, kLeastWidth, kMostWidth);
}

double LargestShare(const std::vector<LengthShare>& shares) {
  double largest = 0;
  for (const LengthShare& share : shares) largest = std::max(largest, share.percent);
  return largest;
}

int LabelStep(int widestLength, double slot) {
  return std::max(1, static_cast<int>(std::ceil((widestLength + 2 * kLabelGap) / slot)));
}

std::vector<bool> PercentsShown(const std::vector<LengthShare>& shares,
                                const std::vector<PercentLabel>& labels, double spaceWidth,
                                double left, double right) {
  std::vector<std::size_t> order(shares.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&shares](std::size_t a, std::size_t b) {
    return shares[a].percent > shares[b].percent;
  });
  std::vector<bool> shown(shares.size(), false);
  for (const std::size_t i : order) {
    const double from = labels[i].centre - labels[i].width / 2;
    const double to = labels[i].centre + labels[i].width / 2;
    if (from < left || to > right) continue;
    bool apart = true;
    for (std::size_t j = 0; j < shown.size() && apart; ++j) {
      if (!shown[j]) continue;
      const double otherFrom = labels[j].centre - labels[j].width / 2;
      const double otherTo = labels[j].centre + labels[j].width / 2;
      apart = to + spaceWidth <= otherFrom || otherTo + spaceWidth <= from;
    }
    shown[i] = apart;
  }
  return shown;
}

std::string PercentText(double percent) {
  char digits[32];
  auto* const end =
      std::to_chars(digits, digits + sizeof digits, percent, std::chars_format::fixed, 2).ptr;
  std::string text(digits, end);
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  return text;
}

std::string Description(const std::vector<LengthShare>& shares) {
  const std::string length = Cp1251FromUtf8("длина ");
  std::string text;
  for (const LengthShare& share : shares) {
    if (!text.empty()) text += ", ";
    text.append(length)
        .append(std::to_string(share.length))
        .append(": ")
        .append(PercentText(share.percent))
        .append("%");
  }
  return text;
}

}  // namespace length_chart
