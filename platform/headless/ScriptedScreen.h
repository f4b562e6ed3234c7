#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Screen.h"

// A screen without a display, for kordiva-bench and the tests: it answers the dialogs from a
// script, records what the run shows, and delivers timer ticks when told to.
class ScriptedScreen : public Screen {
 public:
  struct Message {
    std::string title;
    std::string text;
  };

  // Answers of the open dialog, in order; "" stands for a cancel, and paths joined by NUL bytes,
  // which no path holds, for that many files chosen at once (ChooseExistingFiles). Running out
  // throws.
  std::deque<std::string> dialogAnswers;
  // Answers of the question box, in order, as indices of its answers; once they run out, every
  // question gets its default answer, the first.
  std::deque<std::size_t> askAnswers;
  // What StopRequested answers; set it from AtTitle to ask a run to stop in its middle.
  bool stopRequested = false;
  // Deliver one tick from inside every modal dialog, as a real event loop may.
  bool ticksInsideModals = false;
  // Keep every title set; when false only the count is kept.
  bool recordTitles = true;
  // Runs an action once, right after the title is first set to exactly this text: a way to act
  // between the stages, for instance to change the input after it has been counted.
  void AtTitle(std::string title, std::function<void()> action);

  std::string createdTitle;
  int timerInterval = 0;
  bool visible = false;
  bool ended = false;
  std::vector<std::string> titles;
  std::size_t titleCount = 0;
  // Every box shown, the report and the questions among them, in order; and the answers each
  // question offered.
  std::vector<Message> messages;
  std::vector<Message> questions;
  std::vector<std::vector<std::string>> offeredAnswers;
  std::vector<LengthShare> reportShares;
  std::vector<std::string> dialogTitles;

  // Delivers one tick, as the timer would.
  void Tick();
  // Ticks until the program ends; throws after maxTicks.
  void RunToEnd(int maxTicks = 20);

  void CreateMainWindow(const std::string& title) override;
  void StartTimer(int intervalMs, std::function<void()> onTick) override;
  void ShowWindow() override { visible = true; }
  void HideWindow() override { visible = false; }
  void SetTitle(const std::string& title) override;
  std::string Title() const override { return title_; }
  void ShowMessage(const std::string& title, const std::string& text) override;
  std::size_t Ask(const std::string& title, const std::string& text,
                  const std::vector<std::string>& answers) override;
  void ShowReport(const std::string& title, const std::string& text,
                  const std::vector<LengthShare>& shares) override;
  std::string ChooseExistingFile(const std::string& title) override;
  std::vector<std::string> ChooseExistingFiles(const std::string& title) override;
  bool StopRequested() override { return stopRequested; }
  void EndProgram() override { ended = true; }

 private:
  void TickFromModal();

  std::string title_;
  std::function<void()> onTick_;
  std::vector<std::pair<std::string, std::function<void()>>> titleActions_;
};
