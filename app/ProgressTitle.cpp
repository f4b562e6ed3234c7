#include "app/ProgressTitle.h"

#include <algorithm>

#include "results/NumberText.h"

const std::string& ProgressTitle::For(std::int64_t linesLeft, std::int64_t linesTotal) {
  const double share =
      std::clamp(static_cast<double>(linesLeft) / static_cast<double>(linesTotal), 0.0, 1.0);
  const std::int64_t hundredths = ProgressHundredths(static_cast<float>(share));
  if (hundredths != shownHundredths_) {
    shownHundredths_ = hundredths;
    title_ = caption_ + FormatProgressHundredths(hundredths) + "%";
  }
  return title_;
}
