#include "platform/win32/Win32MainWindow.h"

#include <utility>

#include "platform/win32/Win32Icon.h"

namespace {

constexpr wchar_t kWindowClass[] = L"ru.kordiva.Kordiva";
constexpr UINT_PTR kTimer1 = 1;
constexpr UINT kIdleCall = WM_APP + 1;
// A caption and a fixed border; no system menu, so no close, minimise or maximise button.
constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_BORDER;

void RegisterWindowClass(WNDPROC procedure) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = procedure;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
  windowClass.lpszClassName = kWindowClass;
  RegisterClassExW(&windowClass);
}

}  // namespace

Win32MainWindow::Win32MainWindow(const std::wstring& title) {
  RegisterWindowClass(&Procedure);
  window_ = CreateWindowExW(0, kWindowClass, title.c_str(), kStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                            kClientWidth, kClientHeight, nullptr, nullptr,
                            GetModuleHandleW(nullptr), this);
  SetProgramIcon(window_);
}

Win32MainWindow::~Win32MainWindow() {
  if (window_ != nullptr) DestroyWindow(window_);
}

void Win32MainWindow::StartTimer(std::chrono::milliseconds interval, std::function<void()> onTick) {
  onTick_ = std::move(onTick);
  interval_ = static_cast<UINT>(interval.count());
  stopped_ = false;
  SetTimer(window_, kTimer1, interval_, nullptr);
}

void Win32MainWindow::StopTimer() {
  stopped_ = true;
  if (window_ != nullptr) KillTimer(window_, kTimer1);
}

void Win32MainWindow::ShowCentred() {
  const UINT dpi = GetDpiForWindow(window_);
  RECT outer{0, 0, MulDiv(kClientWidth, static_cast<int>(dpi), 96),
             MulDiv(kClientHeight, static_cast<int>(dpi), 96)};
  AdjustWindowRectExForDpi(&outer, kStyle, FALSE, 0, dpi);
  const int width = outer.right - outer.left;
  const int height = outer.bottom - outer.top;
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  POINT pointer{};
  GetCursorPos(&pointer);
  GetMonitorInfoW(MonitorFromPoint(pointer, MONITOR_DEFAULTTOPRIMARY), &monitor);
  const RECT& area = monitor.rcWork;
  SetWindowPos(window_, nullptr, area.left + (area.right - area.left - width) / 2,
               area.top + (area.bottom - area.top - height) / 2, width, height,
               SWP_NOZORDER | SWP_NOACTIVATE);
  ::ShowWindow(window_, SW_SHOWNORMAL);
  UpdateWindow(window_);
}

void Win32MainWindow::Hide() {
  ::ShowWindow(window_, SW_HIDE);
}

void Win32MainWindow::SetTitle(const std::wstring& title) {
  // The window's own thread: the system redraws the caption within this call.
  SetWindowTextW(window_, title.c_str());
  // Looking at the queue is what the system's check for hung windows waits for, and a wait that
  // returns at once hands the title on where another program draws the caption (under Wine the X
  // server gets it only then). Nothing is taken from the queue, so no tick runs and no input is
  // handled meanwhile.
  MSG message;
  PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE | PM_NOYIELD);
  MsgWaitForMultipleObjectsEx(0, nullptr, 0, QS_ALLINPUT, 0);
}

void Win32MainWindow::CallWhenIdle(std::function<void()> onIdle) {
  onIdle_ = std::move(onIdle);
  if (idleCallPosted_ || window_ == nullptr) return;
  idleCallPosted_ = PostMessageW(window_, kIdleCall, 0, 0) != FALSE;
}

void Win32MainWindow::Close() {
  StopTimer();
  AllowClose();
  if (window_ != nullptr) DestroyWindow(std::exchange(window_, nullptr));
}

LRESULT CALLBACK Win32MainWindow::Procedure(HWND window, UINT message, WPARAM wParam,
                                            LPARAM lParam) {
  if (message == WM_NCCREATE) {
    const auto* creation = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    auto* created = static_cast<Win32MainWindow*>(creation->lpCreateParams);
    created->window_ = window;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(created));
  }
  auto* self = reinterpret_cast<Win32MainWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (self == nullptr) return DefWindowProcW(window, message, wParam, lParam);
  return self->Handle(message, wParam, lParam);
}

LRESULT Win32MainWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_TIMER:
      if (wParam == kTimer1) Tick();
      return 0;
    case kIdleCall:
      idleCallPosted_ = false;
      if (onIdle_) std::exchange(onIdle_, nullptr)();
      return 0;
    case WM_CLOSE:
      if (closable_) {
        DestroyWindow(window_);
      } else {
        closeAsked_ = true;
      }
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcW(window_, message, wParam, lParam);
  }
}

void Win32MainWindow::Tick() {
  if (handling_ || stopped_) return;
  handling_ = true;
  onTick_();
  handling_ = false;
  // Setting the timer again drops the tick that fell due while the handler ran.
  if (!stopped_ && window_ != nullptr) SetTimer(window_, kTimer1, interval_, nullptr);
}
