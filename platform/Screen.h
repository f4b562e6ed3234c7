#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "results/LengthShare.h"

// Everything the run asks of the screen: one title-bar window, its periodic timer and the
// modal dialogs. Texts are Windows-1251 bytes; paths are the file system's own bytes.
class Screen {
 public:
  virtual ~Screen() = default;

  // Creates the main window hidden, with a fixed border, no window controls, centred.
  virtual void CreateMainWindow(const std::string& title) = 0;
  // Calls onTick every intervalMs on the UI thread until the program ends.
  virtual void StartTimer(int intervalMs, std::function<void()> onTick) = 0;

  virtual void ShowWindow() = 0;
  virtual void HideWindow() = 0;
  // The new title must reach the screen at once, even while the caller keeps working.
  virtual void SetTitle(const std::string& title) = 0;
  // Exactly the text last set (or the creation title).
  virtual std::string Title() const = 0;

  // Modal box with one OK button and no icon; returns when closed.
  virtual void ShowMessage(const std::string& title, const std::string& text) = 0;
  // Modal box with a question and one button for each answer, captioned with it, in order: the
  // first is the default, taken by Return; the last is taken by Escape and by closing the box.
  // Returns the index of the answer chosen.
  virtual std::size_t Ask(const std::string& title, const std::string& text,
                          const std::vector<std::string>& answers) = 0;
  // The final report: a message box as ShowMessage, with a bar chart of the shares of the word
  // lengths beside the text where the screen can draw one.
  virtual void ShowReport(const std::string& title, const std::string& text,
                          const std::vector<LengthShare>& shares) = 0;
  // Modal open dialog accepting existing files only; returns the chosen path, or "" on cancel.
  virtual std::string ChooseExistingFile(const std::string& title) = 0;
  // The same dialog letting the user choose several files at once (Ctrl, Shift): the chosen
  // paths, none on cancel. A screen whose dialog takes one file gives that one.
  virtual std::vector<std::string> ChooseExistingFiles(const std::string& title) {
    std::string path = ChooseExistingFile(title);
    if (path.empty()) return {};
    return {std::move(path)};
  }

  // Whether the user asked the run to stop (closed the busy window, or pressed Ctrl+C where a
  // console gets it): a run on several files then ends after the file at hand. A screen the user
  // cannot ask so never answers yes.
  virtual bool StopRequested() { return false; }

  // Closes the window and leaves the event loop; no tick is delivered afterwards.
  virtual void EndProgram() = 0;
};
