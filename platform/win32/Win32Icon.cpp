/*
 * Gives windows the program's icon resource, loaded at the sizes the system metrics give for each
 * window's DPI. SetProgramIcon sets the big and small icons. The hook class installs a CBT hook on
 * the thread that builds it, and its callback gives that same pair to each activated window that
 * lacks a big icon.
 */
#include "platform/win32/Win32Icon.h"

namespace {

HICON LoadProgramIcon(HWND window, int metric) {
  const UINT dpi = GetDpiForWindow(window);
  // When GetDpiForWindow returns 0, the metric is taken at 96 DPI, so the icon is then its
  // unscaled size.
  const int size = GetSystemMetricsForDpi(metric, dpi != 0 ? dpi : USER_DEFAULT_SCREEN_DPI);
  // Shared icons are the system's to free.
  return static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), L"KORDIVA", IMAGE_ICON, size,
                                       size, LR_DEFAULTCOLOR | LR_SHARED));
}

LRESULT CALLBACK SetIconOnActivation(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_ACTIVATE) {
    auto* const window = reinterpret_cast<HWND>(wParam);
    // The big icon is checked again at every activation, so a window that set its own keeps it.
    if (SendMessageW(window, WM_GETICON, ICON_BIG, 0) == 0) SetProgramIcon(window);
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace

void SetProgramIcon(HWND window) {
  SendMessageW(window, WM_SETICON, ICON_BIG,
               reinterpret_cast<LPARAM>(LoadProgramIcon(window, SM_CXICON)));
  SendMessageW(window, WM_SETICON, ICON_SMALL,
               reinterpret_cast<LPARAM>(LoadProgramIcon(window, SM_CXSMICON)));
}

ProgramIconOnNewWindows::ProgramIconOnNewWindows()
    : hook_(SetWindowsHookExW(WH_CBT, &SetIconOnActivation, nullptr, GetCurrentThreadId())) {}

ProgramIconOnNewWindows::~ProgramIconOnNewWindows() {
  if (hook_ != nullptr) UnhookWindowsHookEx(hook_);
}
