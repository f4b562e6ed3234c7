#include "tests/faults/ChildProcess.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <stdexcept>

ChildProcess::ChildProcess(const std::function<int(int output)>& body) {
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC) != 0) throw std::runtime_error("no pipe for the child");
  pid_ = ::fork();
  if (pid_ < 0) throw std::runtime_error("cannot start a child process");
  if (pid_ == 0) {
    ::close(ends[0]);
    int status = 99;
    try {
      status = body(ends[1]);
    } catch (...) {
    }
    ::_exit(status);
  }
  ::close(ends[1]);
  output_ = ends[0];
}

ChildProcess::~ChildProcess() {
  if (!waited_) {
    ::kill(pid_, SIGKILL);
    Wait();
  }
  if (output_ >= 0) ::close(output_);
}

std::string ChildProcess::Output() const {
  std::string output;
  char buffer[4096];
  ssize_t count = 0;
  while ((count = ::read(output_, buffer, sizeof buffer)) > 0 || (count < 0 && errno == EINTR)) {
    if (count > 0) output.append(buffer, static_cast<std::size_t>(count));
  }
  return output;
}

int ChildProcess::Wait() {
  if (!waited_) {
    while (::waitpid(pid_, &status_, 0) < 0 && errno == EINTR) {
    }
    waited_ = true;
  }
  return status_;
}
