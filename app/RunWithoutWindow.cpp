/*
 * Runs the command line's files as a batch on the console screen and turns the form's outcome into
 * the exit status. Out of memory takes precedence over an interrupt.
 */
#include "app/RunWithoutWindow.h"

#include "app/FaultText.h"
#include "app/Form1.h"
#include "platform/headless/ConsoleScreen.h"

namespace {

// As if SIGINT had ended the program, the status scripts know for Ctrl+C.
constexpr int kInterruptedStatus = 128 + 2;

}  // namespace

int RunWithoutWindow(const CommandLine& commandLine, std::FILE* out, std::FILE* errors) {
  ConsoleScreen screen(out, errors);
  // Passing true makes even a single file run as a batch, so it ends with a summary.
  Form1 form(screen, BatchRequest(commandLine.files, true), commandLine.encoding);
  const bool written = screen.Run();
  if (form.OutOfMemoryUntold()) WriteOutOfMemoryText(errors, form.ChosenFile().c_str());
  if (form.Outcome() == Form1::kOutOfMemory) return form.Outcome();
  if (form.StoppedEarly() && screen.Interrupted()) return kInterruptedStatus;
  // When screen.Run returns false, a run the form counted as written still ends as
  // kResultsNotWritten.
  if (!written && form.Outcome() == Form1::kResultsWritten) return Form1::kResultsNotWritten;
  return form.Outcome();
}
