#include "platform/win32/Win32OpenDialog.h"

#include <windows.h>
// Needs what windows.h declares.
#include <commdlg.h>

#include <vector>

#include "platform/files/WidePath.h"
#include "platform/win32/Win32Icon.h"

namespace {

// The longest path Windows knows, with the \\?\ prefix.
constexpr DWORD kLongestPath = 32768;

}  // namespace

std::string ChooseExistingFile(const std::wstring& title) {
  std::vector<wchar_t> path(kLongestPath, L'\0');
  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.lpstrFile = path.data();
  dialog.nMaxFile = kLongestPath;
  dialog.lpstrTitle = title.c_str();
  dialog.Flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR | OFN_HIDEREADONLY |
                 OFN_EXPLORER | OFN_ENABLESIZING | OFN_DONTADDTORECENT;
  const ProgramIconOnNewWindows icon;
  if (!GetOpenFileNameW(&dialog)) return {};
  return Utf8FromWide(path.data());
}
