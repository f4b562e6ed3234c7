#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "platform/files/Status.h"
#include "platform/files/win32/Win32Handle.h"

// A new, empty file to write, under a fresh name (TemporaryName.h) in a given folder, that
// disappears again unless it is given a name of its own. It is marked for deletion from its
// creation on, so the system deletes it however the program ends: dropped, on Ctrl+C or the console
// closed, ended from outside, crashed. Only a power cut, or an end in the moment between its
// creation and its mark or while it takes its name, leaves it behind; the next copy that writes
// results in its folder removes it then (Win32Leftovers.h).
// While it exists it is open to nobody else.
class Win32TemporaryFile {
 public:
  Win32TemporaryFile() = default;
  ~Win32TemporaryFile() { Remove(); }
  Win32TemporaryFile(const Win32TemporaryFile&) = delete;
  Win32TemporaryFile& operator=(const Win32TemporaryFile&) = delete;

  // Removes the leftovers in `folder`, a long path that ends in a backslash, and creates it there.
  Status Create(const std::wstring& folder);
  HANDLE Handle() const { return file_.Get(); }
  // Flushes it to disk, closes it and gives it the name `target`: in place of the file of that
  // name by ReplaceFileW when `replacing` (it keeps that file's attributes and access rights),
  // else by MoveFileExW. From then on it is no longer temporary. A console event that comes
  // meanwhile ends the program once this is done (Win32ConsoleEvents.h).
  Status TakeTheName(const std::wstring& target, bool replacing);
  // Removes it now, if there is one.
  void Remove();

 private:
  // Creates the file at `path`: nothing when a file has that name already.
  std::optional<Status> CreateAt(const std::wstring& path);

  std::wstring path_;
  Win32Handle file_;
  bool markedForDeletion_ = false;
};
