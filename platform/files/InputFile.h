#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "platform/files/Status.h"

// The input as the system holds it open: the same on every system, with each system's side
// behind InputFileHandle.h. The first failure since the opening is kept and told when it is
// closed.
class InputFile {
 public:
  InputFile();
  ~InputFile();
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

  // Opens a regular file for reading at its first byte, closing whatever was open. Anything else
  // is refused (CheckFileKind) without waiting on it, also a pipe that takes the file's place at
  // the last moment: opening a pipe for reading may wait for a writer for ever.
  Status Open(const std::string& path);
  // Reads at most `bytes` into `into`: the count read; 0 at the end, when nothing is open, or
  // when reading failed.
  std::size_t Read(char* into, std::size_t bytes);
  // Closes the file. Failed when reading or the closing failed since it was opened.
  Status Close();

  // The system's side (InputFileHandle.h).
  class Handle;

 private:
  std::unique_ptr<Handle> handle_;
};
