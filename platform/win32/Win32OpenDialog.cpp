#include "platform/win32/Win32OpenDialog.h"

#include <windows.h>
// Need what windows.h declares.
#include <commdlg.h>
#include <shlobj.h>
#include <shlwapi.h>

#include <cwchar>
#include <string>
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

// The paths a multiple choice gives in `list`: one full path, or the folder and then each name,
// every one ending in a NUL and the list in a second NUL.
std::vector<std::string> ChosenPaths(const wchar_t* list) {
  const std::wstring first = list;
  std::vector<std::string> paths;
  for (const wchar_t* name = list + first.size() + 1; *name != L'\0'; name += wcslen(name) + 1) {
    std::wstring path = first;
    if (!path.empty() && path.back() != L'\\') path += L'\\';
    paths.push_back(Utf8FromWide(path + name));
  }
  if (paths.empty() && !first.empty()) paths.push_back(Utf8FromWide(first));
  return paths;
}

std::vector<std::string> ChooseInDialog(const std::wstring& title, DWORD moreFlags) {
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
                 OFN_ENABLEINCLUDENOTIFY | moreFlags;
  const ProgramIconOnNewWindows icon;
  if (!GetOpenFileNameW(&dialog)) return {};
  std::vector<std::string> chosen = ChosenPaths(path.data());
  if (!chosen.empty()) Win32OpenDialogMemory::RememberFolderOf(WideFromUtf8(chosen.front()));
  return chosen;
}

}  // namespace

std::string ChooseExistingFile(const std::wstring& title) {
  std::vector<std::string> chosen = ChooseInDialog(title, 0);
  return chosen.empty() ? std::string() : std::move(chosen.front());
}

std::vector<std::string> ChooseExistingFiles(const std::wstring& title) {
  return ChooseInDialog(title, OFN_ALLOWMULTISELECT);
}
