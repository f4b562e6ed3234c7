#pragma once

#include <cstdint>

// One bar of the report's picture: the share of all words that have this length, in per cent,
// as the report gives it.
struct LengthShare {
  std::int64_t length = 0;
  double percent = 0;

  friend bool operator==(const LengthShare&, const LengthShare&) = default;
};
