#pragma once

// Ctrl+C at the console taken as a request to stop, not as the end of the program: while one
// lives, the interrupt (SIGINT; on Windows the console's Ctrl+C) only marks the request, which
// the run looks at between its files. One may live at a time.
class ConsoleStop {
 public:
  ConsoleStop();
  ~ConsoleStop();
  ConsoleStop(const ConsoleStop&) = delete;
  ConsoleStop& operator=(const ConsoleStop&) = delete;

  // Whether Ctrl+C came since this was made.
  bool Requested();

 private:
  bool requested_ = false;
};
