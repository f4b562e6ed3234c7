#pragma once

#include <csignal>
#include <string>

// While one lives, every signal that ends the program and can be caught (SIGHUP, SIGINT, SIGQUIT,
// SIGTERM, SIGUSR1, SIGUSR2, SIGALRM, SIGPIPE, SIGXCPU, SIGVTALRM, SIGPROF) first removes one file
// and then ends the program as that signal would have. SIGXFSZ is ignored meanwhile, so that a
// limit on the size of files fails the write that passes it instead of killing the program. A
// signal the program ignores stays ignored. One may live at a time: the program writes one file
// at a time.
class RemovalOnSignal {
 public:
  // The file is `name` in the folder open as `folder`, which must stay open meanwhile.
  RemovalOnSignal(int folder, const std::string& name);
  ~RemovalOnSignal();
  RemovalOnSignal(const RemovalOnSignal&) = delete;
  RemovalOnSignal& operator=(const RemovalOnSignal&) = delete;
};

// Holds back those signals in this thread while it lives; one that came meanwhile is handled
// after. The file is created, renamed and removed with them held, so that no signal falls
// between the change on disk and the change of what a signal removes.
class EndSignalsHeld {
 public:
  EndSignalsHeld();
  ~EndSignalsHeld();
  EndSignalsHeld(const EndSignalsHeld&) = delete;
  EndSignalsHeld& operator=(const EndSignalsHeld&) = delete;

 private:
  sigset_t earlier_{};
};
