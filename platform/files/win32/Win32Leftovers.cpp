#include "platform/files/win32/Win32Leftovers.h"

#include <windows.h>

#include "platform/files/TemporaryName.h"
#include "platform/files/win32/WidePath.h"
#include "platform/files/win32/Win32FileKind.h"
#include "platform/files/win32/Win32Handle.h"

namespace {

constexpr DWORD kNotAFile = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT;

// The names in a folder, one after another.
class FolderList {
 public:
  explicit FolderList(const std::wstring& folder)
      : list_(FindFirstFileExW((folder + L"*").c_str(), FindExInfoBasic, &entry_,
                               FindExSearchNameMatch, nullptr, 0)) {}
  ~FolderList() {
    if (list_ != INVALID_HANDLE_VALUE) FindClose(list_);
  }
  FolderList(const FolderList&) = delete;
  FolderList& operator=(const FolderList&) = delete;

  // The next entry, or null after the last.
  const WIN32_FIND_DATAW* Next() {
    if (list_ == INVALID_HANDLE_VALUE) return nullptr;
    if (!first_ && !FindNextFileW(list_, &entry_)) return nullptr;
    first_ = false;
    return &entry_;
  }

 private:
  WIN32_FIND_DATAW entry_{};
  HANDLE list_;
  bool first_ = true;
};

void RemoveIfLeftover(const std::wstring& path) {
  // Shared with nobody: a running copy that holds it makes this fail. The link itself, should a
  // link have that name meanwhile; a folder does not open this way.
  const Win32Handle file(CreateFileW(path.c_str(), DELETE | FILE_READ_ATTRIBUTES, 0, nullptr,
                                     OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
  if (!file.IsOpen() || FileKindOf(file.Get()) != FileKind::kRegular) return;
  FILE_BASIC_INFO basic{};
  if (!GetFileInformationByHandleEx(file.Get(), FileBasicInfo, &basic, sizeof basic) ||
      (basic.FileAttributes & kNotAFile) != 0) {
    return;
  }
  // Deleted as this handle, the only one, closes.
  FILE_DISPOSITION_INFO deletion{TRUE};
  SetFileInformationByHandle(file.Get(), FileDispositionInfo, &deletion, sizeof deletion);
}

}  // namespace

void RemoveLeftovers(const std::wstring& folder) {
  FolderList list(folder);
  while (const WIN32_FIND_DATAW* entry = list.Next()) {
    if ((entry->dwFileAttributes & kNotAFile) == 0 &&
        IsTemporaryName(Utf8FromWide(entry->cFileName), WrittenOn::kWindows)) {
      RemoveIfLeftover(folder + entry->cFileName);
    }
  }
}
