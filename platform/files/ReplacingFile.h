#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/files/Status.h"

// Writes a file all or nothing. The bytes go to a temporary file in the target's folder; only
// when every write, the flush to disk and the closing have succeeded does it take the target's
// name, in one rename. On any failure, or when Commit() is never called, the temporary file is
// removed and a file that already had the name is left exactly as it was.
//
// A target name that is a symbolic link stays a link: the file it leads to is replaced, but only
// a link of this user's own (or the system administrator's); the links on the way to the
// target's folder are followed only where the system would follow them for this user in a shared
// folder. What the name leads to is replaced only when it is a regular file that this user may
// write and not the file to keep; a folder, a device, a pipe or a socket is refused, and so is a
// file the user protected. Every refusal comes before anything is written.
class ReplacingFile {
 public:
  // keepPath names a file that is never replaced, whatever name leads to it: the file the
  // written one describes.
  ReplacingFile(std::string targetPath, std::string keepPath);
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

  // The system's side (ReplacingFileDestination.h).
  class Destination;

 private:
  bool Flush();
  bool WriteOut(std::string_view bytes);
  // Keeps the first failure; whether all went well so far.
  bool Note(Status status);

  std::string target_;
  std::string keep_;
  std::unique_ptr<Destination> destination_;
  std::string buffer_;
  Status failure_ = Status::Done();
};
