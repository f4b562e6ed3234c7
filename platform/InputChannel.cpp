#include "platform/InputChannel.h"

#include <fcntl.h>
#include <unistd.h>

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

InputChannel::InputChannel() : buffer_(std::make_unique_for_overwrite<char[]>(kBufferSize)) {}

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

std::string_view InputChannel::ReadBlock() {
  if (pos_ == end_ && !Refill()) return {};
  const std::string_view block(buffer_.get() + pos_, end_ - pos_);
  pos_ = end_;
  return block;
}

std::int64_t InputChannel::CountLinesToEnd() {
  std::int64_t lines = 0;
  bool lastLineOpen = false;         // bytes have come since the last line end
  bool afterCarriageReturn = false;  // the last block ended in a CR; an LF may pair with it
  for (auto block = ReadBlock(); !block.empty(); block = ReadBlock()) {
    if (afterCarriageReturn && block.front() == '\n') block.remove_prefix(1);
    afterCarriageReturn = false;
    if (block.empty()) continue;
    const std::int64_t ends = CountCarriageReturns(block.data(), block.size());
    lines += ends;
    if (ends == 0) {
      lastLineOpen = true;
      continue;
    }
    const auto* lastEnd = static_cast<const char*>(::memrchr(block.data(), '\r', block.size()));
    std::size_t after = block.size() - static_cast<std::size_t>(lastEnd - block.data()) - 1;
    afterCarriageReturn = after == 0;
    if (after > 0 && lastEnd[1] == '\n') --after;
    lastLineOpen = after > 0;
  }
  return lines + (lastLineOpen ? 1 : 0);
}

bool InputChannel::CloseAll() {
  if (fd_ >= 0 && ::close(fd_) != 0) Fail();
  fd_ = -1;
  pos_ = end_ = 0;
  return error_.empty();
}

bool InputChannel::Refill() {
  if (fd_ < 0) return false;
  ssize_t count = 0;
  do {
    count = ::read(fd_, buffer_.get(), kBufferSize);
  } while (count < 0 && errno == EINTR);
  if (count < 0) Fail();
  pos_ = 0;
  end_ = count > 0 ? static_cast<std::size_t>(count) : 0;
  return end_ > 0;
}

void InputChannel::Fail() {
  if (error_.empty()) error_ = std::error_code(errno, std::generic_category()).message();
}
