/*
 * Opens a path's last component itself, with FILE_FLAG_OPEN_REPARSE_POINT so a link there is seen
 * rather than followed, and refuses reparse-point attributes.
 */
#include "platform/files/win32/Win32Links.h"

#include "platform/files/Reasons.h"

Win32Handle OpenTheNameItself(const std::wstring& path) {
  return Win32Handle(CreateFileW(
      path.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
}

Status CheckNoLinkAtTheName(DWORD attributes) {
  if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) return Status::Failed(kLinkAtTheNameReason);
  return Status::Done();
}
