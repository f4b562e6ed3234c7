#pragma once

#include <windows.h>

#include <chrono>
#include <functional>
#include <string>

#include "platform/ScreenSizes.h"

// The program's one window: little more than a title bar, created hidden, with a fixed border
// and no window controls or system menu, its client area that of ScreenSizes.h as on Linux,
// centred on the work area of its monitor; a request to close it is ignored until AllowClose.
//
// Its timer (Timer1) calls the handler every interval on this thread. A tick never reaches the
// handler while an earlier call is still running, also not from inside the modal loop of one of
// its boxes; the interval starts afresh when a call returns, so a tick that fell due during a
// long call is dropped, not delivered late.
class Win32MainWindow {
 public:
  explicit Win32MainWindow(const std::wstring& title);
  ~Win32MainWindow();
  Win32MainWindow(const Win32MainWindow&) = delete;
  Win32MainWindow& operator=(const Win32MainWindow&) = delete;

  void StartTimer(std::chrono::milliseconds interval, std::function<void()> onTick);
  // No tick reaches the handler after this, also when called from inside the handler.
  void StopTimer();

  void ShowCentred();
  void Hide();
  // Shows at once, also while the caller keeps working: the system draws the new title before
  // this returns (under Wine the X server has it), and the thread is told responsive to the
  // system's check for hung windows, without handling any message meanwhile. Meant to be called
  // at most every few tens of milliseconds (TitleThrottle).
  void SetTitle(const std::wstring& title);

  // Calls `onIdle` once the thread's message loop runs again, also a box's modal loop: after the
  // running stage, or while it waits for the user. Asked again before then, it calls the newest
  // `onIdle` once.
  void CallWhenIdle(std::function<void()> onIdle);

  void AllowClose() { closable_ = true; }
  // Whether a close request was ignored: the user's wish to stop, which a run on several files
  // heeds after the file at hand.
  bool CloseAsked() const { return closeAsked_; }
  // Destroys the window; the thread's message loop then ends.
  void Close();

  static constexpr int kClientWidth = kMainWindowWidth;
  static constexpr int kClientHeight = kMainWindowHeight;

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
  void Tick();

  HWND window_ = nullptr;
  std::function<void()> onTick_;
  std::function<void()> onIdle_;
  bool idleCallPosted_ = false;
  UINT interval_ = 0;
  bool handling_ = false;
  bool stopped_ = true;
  bool closable_ = false;
  bool closeAsked_ = false;
};
