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

bool PercentFits(int textWidth, int spaceWidth, double slot) {
  return textWidth + spaceWidth <= slot;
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
