/*
 * Converts between UTF-8 and UTF-16 and turns user paths into absolute, prefixed paths for the
 * wide Win32 calls. LongPath builds on WideFromUtf8 and FullPath.
 */
#include "platform/files/win32/WidePath.h"

#include <windows.h>

namespace {

constexpr std::wstring_view kLongPrefix = L"\\\\?\\";
constexpr std::wstring_view kLongUncPrefix = L"\\\\?\\UNC\\";
constexpr std::wstring_view kDevicePrefix = L"\\\\.\\";

}  // namespace

// GetFullPathNameW returns the length without the null when the result fits, or else the size
// needed including the null. For a 300-character result, the first call with 260 returns 301, and
// the retry with 301 returns 300 and is trimmed.
std::wstring FullPath(const std::wstring& path) {
  std::wstring full(MAX_PATH, L'\0');
  while (true) {
    const DWORD length =
        GetFullPathNameW(path.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
    // When resolution fails, the input comes back unchanged.
    if (length == 0) return path;
    if (length < full.size()) {
      full.resize(length);
      return full;
    }
    full.resize(length);
  }
}

std::wstring WideFromUtf8(std::string_view utf8) {
  if (utf8.empty()) return {};
  const int size = static_cast<int>(utf8.size());
  const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), length);
  return wide;
}

std::string Utf8FromWide(std::wstring_view wide) {
  if (wide.empty()) return {};
  const int size = static_cast<int>(wide.size());
  const int length =
      WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, utf8.data(), length, nullptr, nullptr);
  return utf8;
}

std::wstring LongPath(const std::string& utf8Path) {
  std::wstring wide = WideFromUtf8(utf8Path);
  // Paths that are already prefixed are returned as written, not made absolute.
  if (wide.starts_with(kLongPrefix) || wide.starts_with(kDevicePrefix)) return wide;
  std::wstring full = FullPath(wide);
  if (full.starts_with(kDevicePrefix)) return full;
  // For example, "\\server\share\x" becomes "\\?\UNC\server\share\x".
  if (full.starts_with(L"\\\\")) return std::wstring(kLongUncPrefix) + full.substr(2);
  return std::wstring(kLongPrefix) + full;
}
