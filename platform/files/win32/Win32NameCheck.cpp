#include "platform/files/win32/Win32NameCheck.h"

#include <string_view>

#include "platform/files/FileKind.h"
#include "platform/files/Reasons.h"
#include "platform/files/win32/WidePath.h"

namespace {

constexpr std::wstring_view kLongPrefix = L"\\\\?\\";
constexpr std::wstring_view kDevicePrefix = L"\\\\.\\";

bool IsSeparator(wchar_t c) {
  return c == L'\\' || c == L'/';
}

// A path marked \\?\ or one in the device namespace (\\.\, also written //./).
bool IsTakenAsWritten(std::wstring_view path) {
  if (path.starts_with(kLongPrefix)) return true;
  return path.size() >= 4 && IsSeparator(path[0]) && IsSeparator(path[1]) && path[2] == L'.' &&
         IsSeparator(path[3]);
}

// The dots and spaces that end the last name, as long as something else is left of it: "." and
// ".." are folders, not names with dots dropped.
bool EndsInDroppedDotsOrSpaces(std::wstring_view path) {
  const std::size_t start = path.find_last_of(L"\\/:") + 1;
  const std::wstring_view name = path.substr(start);
  const std::size_t kept = name.find_last_not_of(L". ");
  return kept != std::wstring_view::npos && kept + 1 < name.size();
}

}  // namespace

Status CheckNameAsSpelled(const std::string& utf8Path) {
  const std::wstring path = WideFromUtf8(utf8Path);
  if (IsTakenAsWritten(path)) return Status::Done();
  if (FullPath(path).starts_with(kDevicePrefix)) return CheckFileKind(FileKind::kOther);
  if (EndsInDroppedDotsOrSpaces(path)) {
    return Status::Failed(kDroppedDotsOrSpacesReason);
  }
  return Status::Done();
}
