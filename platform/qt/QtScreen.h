#pragma once

#include <QTimer>
#include <memory>
#include <string>
#include <vector>

#include "platform/Screen.h"

class QtMainWindow;
class QtTickTimer;
class TitleThrottle;

// The run's screen on Qt Widgets. Needs a QApplication; the program must not end when the first
// dialogs close while the main window is still hidden, so the application no longer quits when
// its last window closes: only EndProgram ends the event loop.
class QtScreen final : public Screen {
 public:
  QtScreen();
  ~QtScreen() override;
  QtScreen(const QtScreen&) = delete;
  QtScreen& operator=(const QtScreen&) = delete;

  void CreateMainWindow(const std::string& title) override;
  void StartTimer(int intervalMs, std::function<void()> onTick) override;
  void ShowWindow() override;
  void HideWindow() override;
  // Reaches the window system at once, at most every 30 ms (TitleThrottle); a title held back
  // goes out when the event loop runs again.
  void SetTitle(const std::string& title) override;
  std::string Title() const override { return title_; }
  void ShowMessage(const std::string& title, const std::string& text) override;
  std::size_t Ask(const std::string& title, const std::string& text,
                  const std::vector<std::string>& answers) override;
  void ShowReport(const std::string& title, const std::string& text,
                  const std::vector<LengthShare>& shares) override;
  std::string ChooseExistingFile(const std::string& title) override;
  std::vector<std::string> ChooseExistingFiles(const std::string& title) override;
  // A close request the main window refused.
  bool StopRequested() override;
  // Closes the window, stops the timer and makes the event loop return 0.
  void EndProgram() override;

  // The main window, once created.
  const QtMainWindow* Window() const { return window_.get(); }

 private:
  std::unique_ptr<QtMainWindow> window_;
  std::unique_ptr<TitleThrottle> titles_;
  // A zero interval fires once the event loop has nothing else to do, i.e. after the stage.
  QTimer flushTitleOnIdle_;
  std::unique_ptr<QtTickTimer> timer_;
  std::string title_;
};
