#include "platform/files/TemporaryName.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <utility>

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

// The clock, the process and the attempt, mixed; the file is created only where no other has the
// name, so a clash only costs another attempt.
std::uint32_t FreshNumber(std::uint64_t process, int attempt) {
  const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
  std::uint64_t mixed = static_cast<std::uint64_t>(now) * 0x9E3779B97F4A7C15U;
  mixed ^= (process << 32U) + static_cast<std::uint64_t>(attempt);
  mixed *= 0xBF58476D1CE4E5B9U;
  return static_cast<std::uint32_t>(mixed >> 32U);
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

Status CreateUnderFreshName(WrittenOn system, std::uint64_t process, const CreateNamed& create) {
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    if (std::optional<Status> created =
            create(TemporaryName(FreshNumber(process, attempt), system))) {
      return std::move(*created);
    }
  }
  return Status::FromErrorNumber(EEXIST);
}
