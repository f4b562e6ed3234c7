#pragma once

// The program's exit statuses, for a script or a launcher, the one list of them; kordiva-bench
// ends with the same. A signal that ends the program gives 128 + its number, as the system makes
// it (on Windows the console's events give the same, platform/files/win32/Win32ConsoleEvents.h).
enum ExitStatus : int {
  // The results file was written.
  kResultsWritten = 0,
  // The report was shown, but the results file could not be written. In a run on several files:
  // a file or folder failed, or the run was stopped before its last file.
  kResultsNotWritten = 1,
  // The run stopped on a fault of the input before the results, or has not ended; also the
  // status of a wrong command line and of a desktop program with no display to show its window.
  kRunStopped = 2,
  // The run stopped because a stage could not get the memory it needed.
  kOutOfMemory = 3,
};

// A wrong command line: the status of a run that stopped before results.
inline constexpr int kWrongUsageStatus = kRunStopped;

// kordiva-bench's own: its titles file could not be written (BSD's sysexits.h status for an
// output file that cannot be made).
inline constexpr int kCannotCreateStatus = 73;
