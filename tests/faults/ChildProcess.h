#pragma once

#include <sys/types.h>

#include <functional>
#include <string>

// A part of a test run in a child process, so that a memory limit or a signal meant for the
// program hits the child alone. The child runs `body`, which may write what the test should see
// to the descriptor it is given, and ends with the number body returns (99 if it throws).
class ChildProcess {
 public:
  explicit ChildProcess(const std::function<int(int output)>& body);
  // A child still running is killed.
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  pid_t Pid() const { return pid_; }
  // Everything the child wrote, read until it closed its end (when it ended).
  std::string Output() const;
  // Waits for the child to end and returns its wait status (see waitpid).
  int Wait();

 private:
  pid_t pid_ = -1;
  int output_ = -1;
  bool waited_ = false;
  int status_ = 0;
};
