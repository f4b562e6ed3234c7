#include "platform/files/InputChannel.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace {

constexpr std::size_t kBufferSize = std::size_t{1} << 18;

}  // namespace

InputChannel::InputChannel() : buffer_(std::make_unique_for_overwrite<char[]>(kBufferSize)) {}

InputChannel::~InputChannel() {
  static_cast<void>(CloseAll());
}

Status InputChannel::OpenForReading(const std::string& path) {
  static_cast<void>(CloseAll());
  errorNumber_ = 0;
  fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  return fd_ < 0 ? Status::FromErrorNumber(errno) : Status::Done();
}

std::string_view InputChannel::ReadBlock() {
  if (pos_ == end_ && !Refill()) return {};
  const std::string_view block(buffer_.get() + pos_, end_ - pos_);
  pos_ = end_;
  return block;
}

Status InputChannel::CloseAll() {
  if (fd_ >= 0 && ::close(fd_) != 0) Fail(errno);
  fd_ = -1;
  pos_ = end_ = 0;
  return errorNumber_ == 0 ? Status::Done() : Status::FromErrorNumber(errorNumber_);
}

bool InputChannel::Refill() {
  if (fd_ < 0) return false;
  ssize_t count = 0;
  do {
    count = ::read(fd_, buffer_.get(), kBufferSize);
  } while (count < 0 && errno == EINTR);
  if (count < 0) Fail(errno);
  pos_ = 0;
  end_ = count > 0 ? static_cast<std::size_t>(count) : 0;
  return end_ > 0;
}

void InputChannel::Fail(int errorNumber) {
  if (errorNumber_ == 0) errorNumber_ = errorNumber;
}
