#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/files/ReplacingFile.h"
#include "platform/files/Status.h"

// What each system does for ReplacingFile (ReplacingFilePosix.cpp, ReplacingFileWin32.cpp): the
// target's folder as it was found, and the temporary file in it, which is removed when this is
// dropped before it took the target's name.
class ReplacingFile::Destination {
 public:
  // This system's, not yet open.
  static std::unique_ptr<Destination> ForThisSystem();

  Destination() = default;
  virtual ~Destination() = default;
  Destination(const Destination&) = delete;
  Destination& operator=(const Destination&) = delete;

  // Checks what the target's name holds and creates the temporary file beside it.
  virtual Status Open(const std::string& target, const std::string& keep) = 0;
  virtual Status WriteOut(std::string_view bytes) = 0;
  // Syncs and closes the temporary file and gives it the target's name.
  virtual Status TakeTheName() = 0;
};
