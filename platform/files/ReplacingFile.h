#pragma once

#include <string>
#include <string_view>

#include "platform/files/Status.h"

// Writes a file all or nothing. The bytes go to a temporary file in the target's folder; only
// when every write, the flush to disk and the closing have succeeded does it take the target's
// name, in one rename. On any failure, or when Commit() is never called, the temporary file is
// removed and a file that already had the name is left exactly as it was.
//
// A target that exists but may not be written (read-only for this user, or a folder) is refused
// before anything is written, so a file the user protected is never replaced.
class ReplacingFile {
 public:
  explicit ReplacingFile(std::string targetPath);
  ~ReplacingFile();
  ReplacingFile(const ReplacingFile&) = delete;
  ReplacingFile& operator=(const ReplacingFile&) = delete;

  // Checks the target and creates the temporary file.
  Status Open();
  // Appends bytes; a failure is kept and told by Commit().
  void Write(std::string_view bytes);
  // Writes out, syncs and closes the temporary file and renames it over the target. Done only
  // when the target now holds exactly the bytes written.
  Status Commit();

 private:
  bool CheckTarget();
  bool CreateTemporary();
  bool Flush();
  bool Fail(int errorNumber);
  void Discard();

  std::string target_;
  std::string temporary_;
  int fd_ = -1;
  std::string buffer_;
  // The first failure; 0 when none.
  int errorNumber_ = 0;
};
