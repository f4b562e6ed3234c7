#include "platform/files/TemporaryName.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr std::string_view kLinuxPrefix = "Кордива-недописано-";
constexpr std::string_view kWindowsPrefix = "Кордива-недописано-Windows-";
constexpr std::string_view kSuffix = ".tmp";
constexpr std::size_t kHexDigits = 8;

std::string_view PrefixOn(WrittenOn system) {
  return system == WrittenOn::kWindows ? kWindowsPrefix : kLinuxPrefix;
}

bool IsHexDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}

}  // namespace

std::string TemporaryName(std::uint32_t number, WrittenOn system) {
  char hex[kHexDigits + 1];
  std::snprintf(hex, sizeof hex, "%08x", static_cast<unsigned>(number));
  return std::string(PrefixOn(system)) + hex + std::string(kSuffix);
}

bool IsTemporaryName(std::string_view name, WrittenOn system) {
  const std::string_view prefix = PrefixOn(system);
  if (name.size() != prefix.size() + kHexDigits + kSuffix.size() || !name.starts_with(prefix) ||
      !name.ends_with(kSuffix)) {
    return false;
  }
  return std::ranges::all_of(name.substr(prefix.size(), kHexDigits), IsHexDigit);
}
