/*
 * Sorts an open handle into folder, regular disk file, or kOther, which covers non-disk types and
 * unreadable information.
 */
#include "platform/files/win32/Win32FileKind.h"

FileKind FileKindOf(HANDLE handle) {
  if (GetFileType(handle) != FILE_TYPE_DISK) return FileKind::kOther;
  BY_HANDLE_FILE_INFORMATION information{};
  if (!GetFileInformationByHandle(handle, &information)) return FileKind::kOther;
  if ((information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return FileKind::kFolder;
  return FileKind::kRegular;
}
