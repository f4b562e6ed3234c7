/*
 * Lists a folder's entries with their kinds, tells whether a path is a folder, and gives a path's
 * file identity, all through the wide Win32 calls on LongPath. ListFolder walks one wildcard
 * search, skips "." and "..", and classifies each entry from its find data. IdentityOf joins the
 * volume serial with the 64-bit file index.
 */
#include <windows.h>

#include <memory>
#include <string_view>

#include "platform/files/FolderListing.h"
#include "platform/files/win32/WidePath.h"
#include "platform/files/win32/Win32Error.h"
#include "platform/files/win32/Win32Handle.h"

namespace {

// Lets the unique_ptr in ListFolder end the search with FindClose on every return once
// FindFirstFileExW has succeeded.
struct SearchCloser {
  void operator()(HANDLE search) const { FindClose(search); }
};

// The folder test comes first, so a reparse point that is a folder becomes kFolderLink, while one
// that is not a folder counts as kFile.
FolderEntry::Kind KindOf(const WIN32_FIND_DATAW& found) {
  const DWORD attributes = found.dwFileAttributes;
  const bool link = (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    return link ? FolderEntry::kFolderLink : FolderEntry::kFolder;
  }
  if ((attributes & FILE_ATTRIBUTE_DEVICE) != 0) return FolderEntry::kOther;
  return FolderEntry::kFile;
}

}  // namespace

Status ListFolder(const std::string& path, std::vector<FolderEntry>& entries) {
  std::wstring pattern = LongPath(path);
  // For example, "C:\a" becomes "\\?\C:\a\*", while a path that already ends in a backslash only
  // gets the "*".
  if (!pattern.empty() && pattern.back() != L'\\') pattern += L'\\';
  pattern += L'*';
  WIN32_FIND_DATAW found{};
  HANDLE first = FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &found, FindExSearchNameMatch,
                                  nullptr, FIND_FIRST_EX_LARGE_FETCH);
  if (first == INVALID_HANDLE_VALUE) return StatusFromWin32Error(GetLastError());
  const std::unique_ptr<void, SearchCloser> search(first);
  do {
    const std::wstring_view name = found.cFileName;
    if (name != L"." && name != L"..") entries.push_back({Utf8FromWide(name), KindOf(found)});
  } while (FindNextFileW(first, &found));
  // Only ERROR_NO_MORE_FILES marks a normal end. Any other error fails, leaving what was already
  // appended in `entries`, which is never cleared.
  if (const DWORD error = GetLastError(); error != ERROR_NO_MORE_FILES) {
    return StatusFromWin32Error(error);
  }
  return Status::Done();
}

bool IsFolder(const std::string& path) {
  const DWORD attributes = GetFileAttributesW(LongPath(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// Backup semantics let a folder open too. Nothing is returned when the path cannot be opened or
// its information cannot be read.
std::optional<FileIdentity> IdentityOf(const std::string& path) {
  const Win32Handle file(CreateFileW(LongPath(path).c_str(), FILE_READ_ATTRIBUTES,
                                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                     nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  BY_HANDLE_FILE_INFORMATION information{};
  if (!file.IsOpen() || !GetFileInformationByHandle(file.Get(), &information)) {
    return std::nullopt;
  }
  // The high index fills the top 32 bits: high 1 and low 2 give 0x100000002.
  return FileIdentity{
      information.dwVolumeSerialNumber,
      (std::uint64_t{information.nFileIndexHigh} << 32) | information.nFileIndexLow};
}
