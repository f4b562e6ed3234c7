/*
 * Adapts the program's Screen calls to Win32, widening each Windows-1251 string only when it is
 * handed to a window, box or dialog. CreateMainWindow must come first, because the timer, showing,
 * hiding and titles all go through window_ and titles_ without checks. Only StopRequested and
 * EndProgram allow for a missing window. Titles pass through a TitleThrottle, which sets the
 * window title directly and, when it holds one back, asks the window to flush it once the message
 * loop is idle.
 */
#include "platform/win32/Win32Screen.h"

#include <chrono>
#include <utility>

#include "platform/TitleThrottle.h"
#include "platform/win32/Win32MainWindow.h"
#include "platform/win32/Win32MessageBox.h"
#include "platform/win32/Win32OpenDialog.h"
#include "platform/win32/Win32Text.h"

// The default clock is the real steady clock; the other constructor lets a test drive the title
// timing.
Win32Screen::Win32Screen() : Win32Screen(&std::chrono::steady_clock::now) {}

Win32Screen::Win32Screen(std::function<std::chrono::steady_clock::time_point()> clock)
    : clock_(std::move(clock)) {}

Win32Screen::~Win32Screen() = default;

void Win32Screen::CreateMainWindow(const std::string& title) {
  title_ = title;
  window_ = std::make_unique<Win32MainWindow>(WideFromCp1251(title));
  // Both callbacks reach the window and the throttle through this: the first shows a title, the
  // second queues Flush for when the loop is idle.
  titles_ = std::make_unique<TitleThrottle>(
      title, [this](const std::string& shown) { window_->SetTitle(WideFromCp1251(shown)); },
      [this] { window_->CallWhenIdle([this] { titles_->Flush(); }); }, clock_);
}

void Win32Screen::StartTimer(int intervalMs, std::function<void()> onTick) {
  window_->StartTimer(std::chrono::milliseconds(intervalMs), std::move(onTick));
}

void Win32Screen::ShowWindow() {
  window_->ShowCentred();
}

void Win32Screen::HideWindow() {
  window_->Hide();
}

void Win32Screen::SetTitle(const std::string& title) {
  // title_ keeps the newest title even while the throttle holds it back, so Title() returns it at
  // once.
  title_ = title;
  titles_->Offer(title);
}

void Win32Screen::ShowMessage(const std::string& title, const std::string& text) {
  ShowTextBox(WideFromCp1251(title), WideFromCp1251(text));
}

std::size_t Win32Screen::Ask(const std::string& title, const std::string& text,
                             const std::vector<std::string>& answers) {
  std::vector<std::wstring> captions;
  for (const std::string& answer : answers) captions.push_back(WideFromCp1251(answer));
  return AskQuestion(WideFromCp1251(title), WideFromCp1251(text), captions);
}

void Win32Screen::ShowReport(const std::string& title, const std::string& text,
                             const std::vector<LengthShare>& shares) {
  ShowReportBox(WideFromCp1251(title), WideFromCp1251(text), shares);
}

std::string Win32Screen::ChooseExistingFile(const std::string& title) {
  return ::ChooseExistingFile(WideFromCp1251(title));
}

std::vector<std::string> Win32Screen::ChooseExistingFiles(const std::string& title) {
  return ::ChooseExistingFiles(WideFromCp1251(title));
}

bool Win32Screen::StopRequested() {
  // False before CreateMainWindow, since there is then no window that could have been asked to
  // close.
  return window_ && window_->CloseAsked();
}

void Win32Screen::EndProgram() {
  if (window_) window_->Close();
}
