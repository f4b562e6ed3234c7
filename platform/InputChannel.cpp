#include "platform/InputChannel.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

constexpr std::size_t kBufferSize = std::size_t{1} << 18;

// How many bytes of a block are carriage returns; 16 bytes a step where SSE2 is there.
std::int64_t CountCarriageReturns(const char* block, std::size_t size) {
  std::int64_t count = 0;
  std::size_t at = 0;
#ifdef __SSE2__
  const __m128i carriageReturn = _mm_set1_epi8('\r');
  const __m128i zero = _mm_setzero_si128();
  while (size - at >= 16) {
    // Byte counters step down by one per match, at most 255 steps before they are summed.
    __m128i counters = zero;
    for (int step = 0; step < 255 && size - at >= 16; ++step, at += 16) {
      const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + at));
      counters = _mm_sub_epi8(counters, _mm_cmpeq_epi8(bytes, carriageReturn));
    }
    const __m128i sums = _mm_sad_epu8(counters, zero);
    count += _mm_cvtsi128_si64(sums) + _mm_cvtsi128_si64(_mm_unpackhi_epi64(sums, sums));
  }
#endif
  for (; at < size; ++at) count += block[at] == '\r' ? 1 : 0;
  return count;
}

}  // namespace

InputChannel::InputChannel() : buffer_(std::make_unique<char[]>(kBufferSize)) {}

InputChannel::~InputChannel() {
  CloseAll();
}

bool InputChannel::OpenForReading(const std::string& path) {
  CloseAll();
  error_.clear();
  fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) {
    Fail();
    return false;
  }
  return true;
}

bool InputChannel::AtEnd() {
  SkipLineFeedAfterCarriageReturn();
  return pos_ == end_ && !Refill();
}

std::string InputChannel::ReadLine() {
  std::string line;
  ReadLine([&line](std::string_view piece) { line.append(piece); });
  return line;
}

std::string_view InputChannel::ReadBlock() {
  if (pos_ == end_ && !Refill()) return {};
  const std::string_view block(buffer_.get() + pos_, end_ - pos_);
  pos_ = end_;
  return block;
}

std::int64_t InputChannel::CountLinesToEnd() {
  std::int64_t lines = 0;
  bool lastLineOpen = false;  // bytes have come since the last line end
  while (!AtEnd()) {
    const char* const block = buffer_.get() + pos_;
    const std::size_t size = end_ - pos_;
    const std::int64_t ends = CountCarriageReturns(block, size);
    lines += ends;
    if (ends == 0) {
      lastLineOpen = true;
    } else {
      const auto* lastEnd = static_cast<const char*>(::memrchr(block, '\r', size));
      std::size_t after = size - static_cast<std::size_t>(lastEnd - block) - 1;
      if (after > 0 && lastEnd[1] == '\n') --after;
      lastLineOpen = after > 0;
      afterCarriageReturn_ = lastEnd + 1 == block + size;
    }
    pos_ = end_;
  }
  return lines + (lastLineOpen ? 1 : 0);
}

bool InputChannel::OpenForWriting(const std::string& path) {
  CloseAll();
  error_.clear();
  fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd_ < 0) {
    Fail();
    return false;
  }
  writing_ = true;
  return true;
}

void InputChannel::WriteLine(std::string_view bytes) {
  Append(bytes);
  Append("\r\n");
}

void InputChannel::Append(std::string_view bytes) {
  while (!bytes.empty() && writing_) {
    if (end_ == kBufferSize) Flush();
    const std::size_t count = std::min(bytes.size(), kBufferSize - end_);
    std::memcpy(buffer_.get() + end_, bytes.data(), count);
    end_ += count;
    bytes.remove_prefix(count);
  }
}

bool InputChannel::CloseAll() {
  if (fd_ >= 0) {
    if (writing_) Flush();
    if (::close(fd_) != 0) Fail();
  }
  fd_ = -1;
  writing_ = false;
  pos_ = end_ = 0;
  afterCarriageReturn_ = false;
  return error_.empty();
}

bool InputChannel::Refill() {
  if (fd_ < 0 || writing_) return false;
  ssize_t count = 0;
  do {
    count = ::read(fd_, buffer_.get(), kBufferSize);
  } while (count < 0 && errno == EINTR);
  if (count < 0) Fail();
  pos_ = 0;
  end_ = count > 0 ? static_cast<std::size_t>(count) : 0;
  return end_ > 0;
}

void InputChannel::SkipLineFeedAfterCarriageReturn() {
  if (!afterCarriageReturn_) return;
  if ((pos_ < end_ || Refill()) && buffer_[pos_] == '\n') ++pos_;
  afterCarriageReturn_ = false;
}

void InputChannel::Flush() {
  std::size_t done = 0;
  while (done < end_) {
    const ssize_t count = ::write(fd_, buffer_.get() + done, end_ - done);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) {
      Fail();
      break;
    }
    done += static_cast<std::size_t>(count);
  }
  end_ = 0;
}

void InputChannel::Fail() {
  if (error_.empty()) error_ = std::error_code(errno, std::generic_category()).message();
}
