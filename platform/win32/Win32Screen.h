#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Screen.h"

class TitleThrottle;
class Win32MainWindow;

// The run's screen on the plain Win32 API: the window and its timer (Win32MainWindow), the boxes
// (Win32MessageBox), the system's open dialog (Win32OpenDialog). Windows-1251 text becomes
// UTF-16 only at the calls. The thread's message loop runs until EndProgram.
class Win32Screen final : public Screen {
 public:
  Win32Screen();
  // With the clock the titles are timed by: for the tests.
  explicit Win32Screen(std::function<std::chrono::steady_clock::time_point()> clock);
  ~Win32Screen() override;
  Win32Screen(const Win32Screen&) = delete;
  Win32Screen& operator=(const Win32Screen&) = delete;

  void CreateMainWindow(const std::string& title) override;
  void StartTimer(int intervalMs, std::function<void()> onTick) override;
  void ShowWindow() override;
  void HideWindow() override;
  // Shows at once, at most every 30 ms (TitleThrottle); a title held back goes out when the
  // message loop runs again.
  void SetTitle(const std::string& title) override;
  std::string Title() const override { return title_; }
  void ShowMessage(const std::string& title, const std::string& text) override;
  std::size_t Ask(const std::string& title, const std::string& text,
                  const std::vector<std::string>& answers) override;
  // The report in the same box as every message.
  void ShowReport(const std::string& title, const std::string& text,
                  const std::vector<LengthShare>& shares) override;
  std::string ChooseExistingFile(const std::string& title) override;
  std::vector<std::string> ChooseExistingFiles(const std::string& title) override;
  // A close request the main window ignored.
  bool StopRequested() override;
  // Closes the window and stops the timer; the message loop then ends.
  void EndProgram() override;

 private:
  std::function<std::chrono::steady_clock::time_point()> clock_;
  std::unique_ptr<Win32MainWindow> window_;
  std::unique_ptr<TitleThrottle> titles_;
  std::string title_;
};
