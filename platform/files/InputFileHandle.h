#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "platform/files/InputFile.h"
#include "platform/files/Status.h"

// What each system does for InputFile (posix/InputFilePosix.cpp, win32/InputFileWin32.cpp): the
// file as the system holds it open. The first failure since the opening is kept and told when it
// is closed.
class InputFile::Handle {
 public:
  // This system's, not yet open.
  static std::unique_ptr<Handle> ForThisSystem();

  Handle() = default;
  virtual ~Handle() = default;
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;

  // Opens a regular file for reading at its first byte, as InputFile::Open says.
  virtual Status Open(const std::string& path) = 0;
  // Reads at most `bytes` into `into`: the count read; 0 at the end, or when reading failed.
  virtual std::size_t Read(char* into, std::size_t bytes) = 0;
  // Closes the file. Failed when reading or the closing failed since it was opened.
  virtual Status Close() = 0;
};
