#pragma once

#include <cstdio>
#include <functional>
#include <string>

#include "platform/Screen.h"
#include "platform/headless/ConsoleStop.h"

// The screen of `kordiva --no-window`: no window and no display. The report goes to stdout and
// every message to stderr, as UTF-8 with LF line ends; a question takes its first answer and
// says so on stderr; Ctrl+C asks the run to stop (ConsoleStop). The timer's ticks come one after
// another, without waiting, until the program ends.
class ConsoleScreen : public Screen {
 public:
  ConsoleScreen(std::FILE* out, std::FILE* errors);

  // Ticks until the program ends. False when writing to stdout failed.
  bool Run();
  // Whether the run was asked to stop by Ctrl+C.
  bool Interrupted() { return stop_.Requested(); }

  void CreateMainWindow(const std::string& title) override { title_ = title; }
  void StartTimer(int intervalMs, std::function<void()> onTick) override;
  void ShowWindow() override {}
  void HideWindow() override {}
  void SetTitle(const std::string& title) override { title_ = title; }
  std::string Title() const override { return title_; }
  void ShowMessage(const std::string& title, const std::string& text) override;
  std::size_t Ask(const std::string& title, const std::string& text,
                  const std::vector<std::string>& answers) override;
  void ShowReport(const std::string& title, const std::string& text,
                  const std::vector<LengthShare>& shares) override;
  // Never asked: without a window the run is always given its files.
  std::string ChooseExistingFile(const std::string& title) override;
  bool StopRequested() override { return stop_.Requested(); }
  void EndProgram() override { ended_ = true; }

 private:
  std::FILE* out_;
  std::FILE* errors_;
  std::string title_;
  std::function<void()> onTick_;
  bool ended_ = false;
  ConsoleStop stop_;
};
