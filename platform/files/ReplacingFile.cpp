// What writing the results does on every system: the bytes are gathered and handed to the
// system's side in large pieces, and the first failure is kept. The system's side is in
// ReplacingFilePosix.cpp and ReplacingFileWin32.cpp.
#include "platform/files/ReplacingFile.h"

#include <utility>

namespace {

// Bytes gathered before they go to the system: enough to make each write worth its call, few
// enough pages that touching them for the first time costs little.
constexpr std::size_t kBufferSize = std::size_t{64} << 10;

}  // namespace

void ReplacingFile::Write(std::string_view bytes) {
  if (!destination_ || !failure_.Ok()) return;
  if (buffer_.size() + bytes.size() > kBufferSize) {
    if (!Flush()) return;
    // A piece larger than the buffer, such as an enormous word, goes out as it is.
    if (bytes.size() >= kBufferSize) {
      WriteOut(bytes);
      return;
    }
  }
  if (buffer_.capacity() < kBufferSize) buffer_.reserve(kBufferSize);
  buffer_.append(bytes);
}

bool ReplacingFile::Flush() {
  if (!WriteOut(buffer_)) return false;
  buffer_.clear();
  return true;
}

bool ReplacingFile::Note(Status status) {
  if (failure_.Ok() && !status.Ok()) failure_ = std::move(status);
  return failure_.Ok();
}
