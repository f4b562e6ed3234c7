#include "platform/files/TemporaryName.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr std::string_view kPrefix = "Кордива-недописано-";
constexpr std::string_view kSuffix = ".tmp";
constexpr std::size_t kHexDigits = 8;

bool IsHexDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}

}  // namespace

std::string TemporaryName(std::uint32_t number) {
  char hex[kHexDigits + 1];
  std::snprintf(hex, sizeof hex, "%08x", static_cast<unsigned>(number));
  return std::string(kPrefix) + hex + std::string(kSuffix);
}

bool IsTemporaryName(std::string_view name) {
  if (name.size() != kPrefix.size() + kHexDigits + kSuffix.size() || !name.starts_with(kPrefix) ||
      !name.ends_with(kSuffix)) {
    return false;
  }
  return std::ranges::all_of(name.substr(kPrefix.size(), kHexDigits), IsHexDigit);
}
