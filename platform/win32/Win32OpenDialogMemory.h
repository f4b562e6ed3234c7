#pragma once

#include <string>

// Where the open dialog starts: in the folder of the last file chosen, remembered in the user's
// part of the registry (HKEY_CURRENT_USER\Software\Кордива, value "Папка открытия"), and before
// any was chosen, or once that folder is gone, in the user's Documents folder, not in the
// program's own folder.
class Win32OpenDialogMemory {
 public:
  // The folder to start in, or "" when neither exists: the system then chooses.
  static std::wstring StartFolder();
  // Remembers the folder of `chosenPath`; a registry that cannot be written only means that the
  // next dialog starts elsewhere.
  static void RememberFolderOf(const std::wstring& chosenPath);

  static constexpr wchar_t kKey[] = L"Software\\Кордива";
  static constexpr wchar_t kValue[] = L"Папка открытия";
};
