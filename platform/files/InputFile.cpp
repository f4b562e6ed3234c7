// What the input file does on every system: the system's handle opened in place of any earlier
// one, read and closed through it.
#include "platform/files/InputFile.h"

#include <utility>

#include "platform/files/InputFileHandle.h"

InputFile::InputFile() = default;
InputFile::~InputFile() = default;

Status InputFile::Open(const std::string& path) {
  static_cast<void>(Close());
  auto handle = Handle::ForThisSystem();
  if (Status opened = handle->Open(path); !opened.Ok()) return opened;
  handle_ = std::move(handle);
  return Status::Done();
}

std::size_t InputFile::Read(char* into, std::size_t bytes) {
  return handle_ ? handle_->Read(into, bytes) : 0;
}

Status InputFile::Close() {
  if (!handle_) return Status::Done();
  Status closed = handle_->Close();
  handle_.reset();
  return closed;
}
