#pragma once

#include <cstdint>
#include <string>

// The reading title: a caption, then the share of lines still to read. Formats the text only
// when the shown value changes, since a long text asks for it hundreds of thousands of times.
class ProgressTitle {
 public:
  explicit ProgressTitle(std::string caption) : caption_(std::move(caption)) {}

  // The title for linesLeft of linesTotal (> 0). A share outside 0..1, which only a file that
  // changed since it was counted gives, is shown as 0 or 100 per cent.
  const std::string& For(std::int64_t linesLeft, std::int64_t linesTotal);

 private:
  std::string caption_;
  std::int64_t shownHundredths_ = -1;
  std::string title_;
};
