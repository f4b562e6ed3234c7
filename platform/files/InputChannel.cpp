#include "platform/files/InputChannel.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>

#include "platform/files/RegularFile.h"

namespace {

// Reading less at a time would only cost more calls to the system.
constexpr std::size_t kSmallestRead = std::size_t{1} << 16;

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

}  // namespace

InputChannel::InputChannel(std::size_t blockBytes)
    : blockBytes_(std::clamp<std::size_t>(blockBytes, 1, kBlockBytes)),
      bufferBytes_(std::max({blockBytes_, kSmallestRead, kPeekBytes})) {}

Status InputChannel::OpenForReading(const std::string& path) {
  static_cast<void>(CloseAll());
  errorNumber_ = 0;
  // The file is checked once open, not by its name before: by then another file may have the name.
  FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (!file.IsOpen()) return Status::FromErrorNumber(errno);
  Status opened = CheckOpenedFile(file.Get());
  if (!opened.Ok()) return opened;
  if (!buffer_) buffer_ = std::make_unique_for_overwrite<char[]>(bufferBytes_);
  file_ = std::move(file);
  return opened;
}

std::string_view InputChannel::Peek() {
  if (end_ - pos_ < kPeekBytes) {
    // What is left of the buffer moves to its front, and the rest of the peek is read after it.
    std::copy(buffer_.get() + pos_, buffer_.get() + end_, buffer_.get());
    end_ -= pos_;
    pos_ = 0;
    while (end_ < kPeekBytes) {
      const std::size_t count = ReadInto(buffer_.get() + end_, bufferBytes_ - end_);
      if (count == 0) break;
      end_ += count;
    }
  }
  return {buffer_.get() + pos_, std::min(end_ - pos_, kPeekBytes)};
}

std::string_view InputChannel::ReadBlock() {
  if (pos_ == end_ && !Refill()) return {};
  const std::string_view block(buffer_.get() + pos_, std::min(end_ - pos_, blockBytes_));
  pos_ += block.size();
  return block;
}

Status InputChannel::CloseAll() {
  if (const int failed = file_.Close(); failed != 0) Fail(failed);
  pos_ = end_ = 0;
  return errorNumber_ == 0 ? Status::Done() : Status::FromErrorNumber(errorNumber_);
}

bool InputChannel::Refill() {
  pos_ = 0;
  end_ = ReadInto(buffer_.get(), bufferBytes_);
  return end_ > 0;
}

std::size_t InputChannel::ReadInto(char* into, std::size_t bytes) {
  if (!file_.IsOpen()) return 0;
  ssize_t count = 0;
  do {
    count = ::read(file_.Get(), into, bytes);
  } while (count < 0 && errno == EINTR);
  if (count < 0) Fail(errno);
  return count > 0 ? static_cast<std::size_t>(count) : 0;
}

void InputChannel::Fail(int errorNumber) {
  if (errorNumber_ == 0) errorNumber_ = errorNumber;
}
