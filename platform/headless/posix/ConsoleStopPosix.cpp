#include <csignal>
#include <ctime>

#include "platform/headless/ConsoleStop.h"

namespace {

sigset_t InterruptOnly() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGINT);
  return set;
}

}  // namespace

// SIGINT is held back rather than caught: while the results are written, the writer's own
// handler (RemovalOnSignal) would otherwise end the program at once; held, the signal waits
// until the run takes it here, after the file at hand. A SIGINT ignored at start stays ignored.
ConsoleStop::ConsoleStop() {
  const sigset_t set = InterruptOnly();
  ::pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

ConsoleStop::~ConsoleStop() {
  static_cast<void>(Requested());
  const sigset_t set = InterruptOnly();
  ::pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
}

bool ConsoleStop::Requested() {
  if (requested_) return true;
  const sigset_t set = InterruptOnly();
  const timespec now{};
  requested_ = ::sigtimedwait(&set, nullptr, &now) == SIGINT;
  return requested_;
}
