/*
 * Updates the reading stage's title at each line where the lines left are a multiple of
 * kLinesPerTitle. LinesStarted walks the multiples crossed by a group of started lines, and
 * TitleFor rebuilds the text only when the hundredths change.
 */
#include "app/ProgressTitle.h"

#include <algorithm>
#include <utility>

#include "results/NumberText.h"

namespace {

// The next multiple of kLinesPerTitle at or below `lines`, also below zero.
std::int64_t MultipleAtOrBelow(std::int64_t lines) {
  const std::int64_t step = ProgressTitle::kLinesPerTitle;
  // The remainder is made non-negative first: 12 gives 12 - 2 = 10, and -3 gives (-3 + 5) % 5 = 2,
  // so -3 - 2 = -5.
  return lines - ((lines % step) + step) % step;
}

}  // namespace

ProgressTitle::ProgressTitle(std::string caption, std::int64_t linesTotal)
    : caption_(std::move(caption)), linesTotal_(linesTotal) {}

std::int64_t ProgressTitle::LinesStarted(std::int64_t linesLeft, std::int64_t started,
                                         const std::function<void(const std::string&)>& show) {
  const std::int64_t linesLeftAfter = linesLeft - started;
  if (linesTotal_ > 0) {
    // With linesLeft 12 and started 8, linesLeftAfter is 4, so the titles for 10 and 5 are shown,
    // and 0 is not.
    for (std::int64_t left = MultipleAtOrBelow(linesLeft); left > linesLeftAfter;
         left -= kLinesPerTitle) {
      show(TitleFor(left));
    }
  }
  return linesLeftAfter;
}

const std::string& ProgressTitle::TitleFor(std::int64_t linesLeft) {
  const double share =
      std::clamp(static_cast<double>(linesLeft) / static_cast<double>(linesTotal_), 0.0, 1.0);
  const std::int64_t hundredths = ProgressHundredths(static_cast<float>(share));
  if (hundredths != shownHundredths_) {
    shownHundredths_ = hundredths;
    title_ = caption_ + FormatProgressHundredths(hundredths) + "%";
  }
  return title_;
}
