#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <utility>

#include "platform/files/InputFileHandle.h"
#include "platform/files/posix/FileDescriptor.h"
#include "platform/files/posix/RegularFile.h"

namespace {

// What the file open on fd is, and waiting on it again from now on.
Status CheckOpenedFile(int fd) {
  struct stat status {};
  if (::fstat(fd, &status) != 0) return Status::FromErrorNumber(errno);
  if (Status regular = CheckRegularFile(status.st_mode); !regular.Ok()) return regular;
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    return Status::FromErrorNumber(errno);
  }
  return Status::Done();
}

class PosixInputFile final : public InputFile::Handle {
 public:
  Status Open(const std::string& path) override {
    // The file is checked once open, not by its name before: by then another file may have the
    // name.
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (!file.IsOpen()) return Status::FromErrorNumber(errno);
    if (Status opened = CheckOpenedFile(file.Get()); !opened.Ok()) return opened;
    file_ = std::move(file);
    return Status::Done();
  }

  std::size_t Read(char* into, std::size_t bytes) override {
    ssize_t count = 0;
    do {
      count = ::read(file_.Get(), into, bytes);
    } while (count < 0 && errno == EINTR);
    if (count < 0 && errorNumber_ == 0) errorNumber_ = errno;
    return count > 0 ? static_cast<std::size_t>(count) : 0;
  }

  Status Close() override {
    if (const int failed = file_.Close(); failed != 0 && errorNumber_ == 0) errorNumber_ = failed;
    return errorNumber_ == 0 ? Status::Done() : Status::FromErrorNumber(errorNumber_);
  }

 private:
  FileDescriptor file_;
  int errorNumber_ = 0;
};

}  // namespace

std::unique_ptr<InputFile::Handle> InputFile::Handle::ForThisSystem() {
  return std::make_unique<PosixInputFile>();
}
