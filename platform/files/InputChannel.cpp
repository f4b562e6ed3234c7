#include "platform/files/InputChannel.h"

#include <algorithm>

namespace {

// Reading less at a time would only cost more calls to the system.
constexpr std::size_t kSmallestRead = std::size_t{1} << 16;

}  // namespace

InputChannel::InputChannel(std::size_t blockBytes)
    : blockBytes_(std::clamp<std::size_t>(blockBytes, 1, kBlockBytes)),
      bufferBytes_(std::max({blockBytes_, kSmallestRead, kPeekBytes})) {}

Status InputChannel::OpenForReading(const std::string& path) {
  static_cast<void>(CloseAll());
  if (!buffer_) buffer_ = std::make_unique_for_overwrite<char[]>(bufferBytes_);
  return file_.Open(path);
}

std::string_view InputChannel::Peek() {
  if (end_ - pos_ < kPeekBytes) {
    // What is left of the buffer moves to its front, and the rest of the peek is read after it.
    std::copy(buffer_.get() + pos_, buffer_.get() + end_, buffer_.get());
    end_ -= pos_;
    pos_ = 0;
    while (end_ < kPeekBytes) {
      const std::size_t count = file_.Read(buffer_.get() + end_, bufferBytes_ - end_);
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
  pos_ = end_ = 0;
  return file_.Close();
}

bool InputChannel::Refill() {
  pos_ = 0;
  end_ = file_.Read(buffer_.get(), bufferBytes_);
  return end_ > 0;
}
