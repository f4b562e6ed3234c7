// What writing the results does on every system: the temporary file opened, the bytes gathered
// and handed to the system's side in large pieces, the first failure kept, and the name taken
// only when all went well. The system's side is in
// ReplacingFilePosix.cpp and ReplacingFileWin32.cpp.
#include "platform/files/ReplacingFile.h"

#include <cerrno>
#include <utility>

#include "platform/files/ReplacingFileDestination.h"

namespace {

// Bytes gathered before they go to the system: enough to make each write worth its call, few
// enough pages that touching them for the first time costs little.
constexpr std::size_t kBufferSize = std::size_t{64} << 10;

}  // namespace

ReplacingFile::ReplacingFile(std::string targetPath, std::string keepPath)
    : target_(std::move(targetPath)), keep_(std::move(keepPath)) {}

ReplacingFile::~ReplacingFile() = default;

Status ReplacingFile::Open() {
  destination_.reset();
  auto destination = Destination::ForThisSystem();
  if (Status opened = destination->Open(target_, keep_); !opened.Ok()) return opened;
  destination_ = std::move(destination);
  return Status::Done();
}

bool ReplacingFile::WriteOut(std::string_view bytes) {
  return Note(destination_->WriteOut(bytes));
}

Status ReplacingFile::Commit() {
  if (!destination_) return Status::FromErrorNumber(EBADF);
  if (failure_.Ok() && Flush()) Note(destination_->TakeTheName());
  // Dropping it removes the temporary file, unless it has the target's name by now.
  destination_.reset();
  return failure_;
}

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
