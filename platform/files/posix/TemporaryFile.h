#pragma once

#include <optional>
#include <string>

#include "platform/files/Status.h"
#include "platform/files/posix/FileDescriptor.h"
#include "platform/files/posix/RemovalOnSignal.h"

// A new, empty file to write, under a fresh name (TemporaryName.h) in a given folder, that
// disappears again unless it is given a name of its own: when it is dropped, and when a signal ends
// the program while it exists (RemovalOnSignal.h). While it exists it is locked, so that no other
// run takes it for a leftover; only what nothing can catch (SIGKILL, a power cut) leaves it behind,
// and then the next run that writes results in its folder removes it (Leftovers.h).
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
  // Closes the file, which stays, locked, until it is renamed or removed.
  Status Close();
  // Gives the file `name` in its folder, in place of any file of that name, and syncs the folder,
  // so that the new name outlives a power cut too; from then on it is no longer temporary. A
  // signal that comes meanwhile takes effect once both are done.
  Status RenameTo(const std::string& name);
  // Removes it now, if there is one.
  void Remove();

 private:
  // Creates the file under `name`: nothing when a file has that name already.
  std::optional<Status> CreateNamed(const std::string& name);
  void Forget();

  int folder_ = -1;
  std::string name_;
  FileDescriptor file_;
  // The same open file as file_, holding its lock after file_ is closed.
  FileDescriptor lock_;
  std::optional<RemovalOnSignal> removal_;
};
