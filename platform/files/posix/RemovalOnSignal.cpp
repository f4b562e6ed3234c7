#include "platform/files/posix/RemovalOnSignal.h"

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <climits>
#include <cstring>

namespace {

constexpr std::array kEndSignals{SIGHUP,  SIGINT,  SIGQUIT, SIGTERM,   SIGUSR1, SIGUSR2,
                                 SIGALRM, SIGPIPE, SIGXCPU, SIGVTALRM, SIGPROF, SIGXFSZ};

// What the handler removes. A signal handler can reach nothing but state like this, so it lives
// here and only RemovalOnSignal changes it; the handler only reads it.
std::atomic<int> removedFolder{-1};
std::array<char, NAME_MAX + 1> removedName{};
std::array<struct sigaction, kEndSignals.size()> earlierActions{};
static_assert(std::atomic<int>::is_always_lock_free, "read from a signal handler");

sigset_t EndSignalSet() {
  sigset_t set;
  sigemptyset(&set);
  for (const int signalNumber : kEndSignals) sigaddset(&set, signalNumber);
  return set;
}

// Only calls that are safe in a signal handler.
extern "C" void RemoveAndEnd(int signalNumber) {
  const int folder = removedFolder.load();
  if (folder >= 0) ::unlinkat(folder, removedName.data(), 0);
  struct sigaction byDefault {};
  byDefault.sa_handler = SIG_DFL;
  ::sigaction(signalNumber, &byDefault, nullptr);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, signalNumber);
  ::pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
  ::raise(signalNumber);
}

}  // namespace

RemovalOnSignal::RemovalOnSignal(int folder, const std::string& name) {
  const std::size_t length = std::min(name.size(), removedName.size() - 1);
  std::memcpy(removedName.data(), name.data(), length);
  removedName[length] = '\0';
  removedFolder.store(folder);
  struct sigaction removing {};
  removing.sa_handler = RemoveAndEnd;
  removing.sa_mask = EndSignalSet();
  struct sigaction ignoring {};
  ignoring.sa_handler = SIG_IGN;
  for (std::size_t i = 0; i < kEndSignals.size(); ++i) {
    ::sigaction(kEndSignals[i], nullptr, &earlierActions[i]);
    if (earlierActions[i].sa_handler == SIG_IGN) continue;
    ::sigaction(kEndSignals[i], kEndSignals[i] == SIGXFSZ ? &ignoring : &removing, nullptr);
  }
}

RemovalOnSignal::~RemovalOnSignal() {
  for (std::size_t i = 0; i < kEndSignals.size(); ++i) {
    if (earlierActions[i].sa_handler != SIG_IGN) {
      ::sigaction(kEndSignals[i], &earlierActions[i], nullptr);
    }
  }
  removedFolder.store(-1);
}

EndSignalsHeld::EndSignalsHeld() {
  const sigset_t set = EndSignalSet();
  ::pthread_sigmask(SIG_BLOCK, &set, &earlier_);
}

EndSignalsHeld::~EndSignalsHeld() {
  ::pthread_sigmask(SIG_SETMASK, &earlier_, nullptr);
}
