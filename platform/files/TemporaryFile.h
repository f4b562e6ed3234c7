#pragma once

#include <optional>
#include <string>

#include "platform/files/FileDescriptor.h"
#include "platform/files/RemovalOnSignal.h"
#include "platform/files/Status.h"

// A new, empty file to write, under a fresh name in a given folder, that disappears again unless
// it is given a name of its own: when it is dropped, and when a signal asks the program to end
// while it exists (SIGTERM, SIGINT, SIGHUP). Only what nothing can catch (SIGKILL, a power cut)
// leaves it behind; its name then says what it is: "Кордива-недописано-<8 hex digits>.tmp",
// short, so that the name never makes a path too long where the finished file's would fit.
class TemporaryFile {
 public:
  TemporaryFile() = default;
  ~TemporaryFile() { Remove(); }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  // Creates it in the folder open as `folder`, which must stay open while the file exists.
  Status Create(int folder);
  // The open file; -1 before Create and after Close.
  int Descriptor() const { return file_.Get(); }
  // Closes the file, which stays until it is renamed or removed.
  Status Close();
  // Gives the file `name` in its folder, in place of any file of that name; from then on it is
  // no longer temporary.
  Status RenameTo(const std::string& name);
  // Removes it now, if there is one.
  void Remove();

 private:
  void Forget();

  int folder_ = -1;
  std::string name_;
  FileDescriptor file_;
  std::optional<RemovalOnSignal> removal_;
};
