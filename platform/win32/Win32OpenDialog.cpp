#include "platform/win32/Win32OpenDialog.h"

#include <windows.h>
// Need what windows.h declares.
#include <commdlg.h>
#include <shlobj.h>
#include <shlwapi.h>

#include <vector>

#include "platform/files/win32/WidePath.h"
#include "platform/win32/Win32Icon.h"
#include "platform/win32/Win32OpenDialogMemory.h"
#include "results/ResultsFile.h"

namespace {

// The longest path Windows knows, with the \\?\ prefix.
constexpr DWORD kLongestPath = 32768;

// The type list shows what the dialog lists. Its pattern matches no name at all (no name holds
// "|"): every file the program may read is let in by IncludeItem, and the dialog takes an item it
// was not told to include only where the pattern matches it, so the results files stay out.
constexpr wchar_t kTypes[] = L"Все файлы (*.*)\0|\0";

bool IsResultsFile(const OFNOTIFYEXW& item) {
  auto* const folder = static_cast<IShellFolder*>(item.psf);
  const auto* const child = static_cast<PCUITEMID_CHILD>(item.pidl);
  STRRET name{};
  if (folder == nullptr ||
      FAILED(folder->GetDisplayNameOf(child, SHGDN_INFOLDER | SHGDN_FORPARSING, &name))) {
    return false;
  }
  PWSTR text = nullptr;
  if (FAILED(StrRetToStrW(&name, child, &text))) return false;
  const bool results = IsResultsFileName(Utf8FromWide(text));
  CoTaskMemFree(text);
  return results;
}

// Answers the dialog's question, for each item of a folder it opens, whether to list it.
UINT_PTR CALLBACK IncludeItem(HWND dialog, UINT message, WPARAM /*wParam*/, LPARAM lParam) {
  if (message != WM_NOTIFY) return 0;
  const auto* const notice = reinterpret_cast<const OFNOTIFYEXW*>(lParam);
  if (notice->hdr.code != CDN_INCLUDEITEM) return 0;
  const LRESULT include = IsResultsFile(*notice) ? 0 : 1;
  SetWindowLongPtrW(dialog, DWLP_MSGRESULT, include);
  return static_cast<UINT_PTR>(include);
}

}  // namespace

std::string ChooseExistingFile(const std::wstring& title) {
  std::vector<wchar_t> path(kLongestPath, L'\0');
  const std::wstring startFolder = Win32OpenDialogMemory::StartFolder();
  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.lpstrFilter = kTypes;
  dialog.nFilterIndex = 1;
  dialog.lpstrFile = path.data();
  dialog.nMaxFile = kLongestPath;
  dialog.lpstrInitialDir = startFolder.empty() ? nullptr : startFolder.c_str();
  dialog.lpstrTitle = title.c_str();
  dialog.lpfnHook = &IncludeItem;
  dialog.Flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR | OFN_HIDEREADONLY |
                 OFN_EXPLORER | OFN_ENABLESIZING | OFN_DONTADDTORECENT | OFN_ENABLEHOOK |
                 OFN_ENABLEINCLUDENOTIFY;
  const ProgramIconOnNewWindows icon;
  if (!GetOpenFileNameW(&dialog)) return {};
  Win32OpenDialogMemory::RememberFolderOf(path.data());
  return Utf8FromWide(path.data());
}
