/*
 * Keeps the open dialog's start folder in the current user's registry. StartFolder reads the
 * remembered folder back, or else the Documents folder, and returns the first that still exists as
 * a folder. RememberFolderOf writes the folder part of a chosen path, so calling it after one
 * dialog decides where the next one starts.
 */
#include "platform/win32/Win32OpenDialogMemory.h"

#include <windows.h>
// Need what windows.h declares.
#include <knownfolders.h>
#include <shlobj.h>

#include <vector>

namespace {

bool IsFolder(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

std::wstring Remembered() {
  DWORD bytes = 0;
  if (RegGetValueW(HKEY_CURRENT_USER, Win32OpenDialogMemory::kKey, Win32OpenDialogMemory::kValue,
                   RRF_RT_REG_SZ, nullptr, nullptr, &bytes) != ERROR_SUCCESS) {
    return {};
  }
  // The first call only reports the stored size in bytes; one zero-filled unit more is allocated
  // so that folder.data() reads as a terminated string.
  std::vector<wchar_t> folder(bytes / sizeof(wchar_t) + 1, L'\0');
  bytes = static_cast<DWORD>(folder.size() * sizeof(wchar_t));
  if (RegGetValueW(HKEY_CURRENT_USER, Win32OpenDialogMemory::kKey, Win32OpenDialogMemory::kValue,
                   RRF_RT_REG_SZ, nullptr, folder.data(), &bytes) != ERROR_SUCCESS) {
    return {};
  }
  return folder.data();
}

std::wstring Documents() {
  PWSTR path = nullptr;
  std::wstring documents;
  if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_Documents, 0, nullptr, &path))) documents = path;
  // Runs on failure too, since path may be set either way; freeing nullptr does nothing.
  CoTaskMemFree(path);
  return documents;
}

}  // namespace

std::wstring Win32OpenDialogMemory::StartFolder() {
  // The remembered folder wins; if it was deleted or moved, the loop falls through to Documents.
  for (const std::wstring& folder : {Remembered(), Documents()}) {
    if (!folder.empty() && IsFolder(folder)) return folder;
  }
  return {};
}

void Win32OpenDialogMemory::RememberFolderOf(const std::wstring& chosenPath) {
  // Either separator counts: "C:\\Texts\\a.txt" gives "C:\\Texts". A bare name with no separator
  // remembers nothing.
  const std::size_t lastSeparator = chosenPath.find_last_of(L"\\/");
  if (lastSeparator == std::wstring::npos) return;
  std::wstring folder = chosenPath.substr(0, lastSeparator);
  // A drive's root keeps its backslash: "C:" alone is the drive's current folder.
  if (folder.size() == 2 && folder[1] == L':') folder += L'\\';
  RegSetKeyValueW(HKEY_CURRENT_USER, kKey, kValue, REG_SZ, folder.c_str(),
                  static_cast<DWORD>((folder.size() + 1) * sizeof(wchar_t)));
}
