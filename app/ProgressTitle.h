#pragma once

#include <cstdint>
#include <functional>
#include <string>

// The reading stage's progress title. Before every line that starts while the lines still to
// read are a multiple of kLinesPerTitle, the title shows the share still to read: the caption,
// then that share as a per cent (ProgressHundredths, FormatProgressHundredths), then "%". A share
// outside 0..1, which only a file that changed since it was counted gives, is shown as 0 or 100
// per cent; while the count found no line, nothing is shown. The text is formatted anew only
// when the shown value, in hundredths, changes, since a long text asks for it hundreds of
// thousands of times.
class ProgressTitle {
 public:
  static constexpr std::int64_t kLinesPerTitle = 5;

  ProgressTitle(std::string caption, std::int64_t linesTotal);

  // `started` lines start, the first of them with `linesLeft` lines still to read: calls
  // show(title) for each title that is due, in order, and returns the lines left after them.
  std::int64_t LinesStarted(std::int64_t linesLeft, std::int64_t started,
                            const std::function<void(const std::string&)>& show);

 private:
  const std::string& TitleFor(std::int64_t linesLeft);

  std::string caption_;
  std::int64_t linesTotal_;
  std::int64_t shownHundredths_ = -1;
  std::string title_;
};
