/*
 * Keeps the results' temporary file open, shared with nobody and marked for deletion where
 * possible, then renames it onto the target. A non-empty path_ means a file this object must still
 * remove. markedForDeletion_ records whether closing file_ alone removes it.
 */
#include "platform/files/win32/Win32TemporaryFile.h"

#include <utility>

#include "platform/files/TemporaryName.h"
#include "platform/files/win32/WidePath.h"
#include "platform/files/win32/Win32ConsoleEvents.h"
#include "platform/files/win32/Win32Error.h"
#include "platform/files/win32/Win32Leftovers.h"

namespace {

Status LastError() {
  return StatusFromWin32Error(GetLastError());
}

bool SetDeletion(HANDLE file, bool deleted) {
  FILE_DISPOSITION_INFO deletion{static_cast<BOOLEAN>(deleted)};
  return SetFileInformationByHandle(file, FileDispositionInfo, &deletion, sizeof deletion) != 0;
}

}  // namespace

Status Win32TemporaryFile::Create(const std::wstring& folder) {
  // Drops any earlier file before a new one is created.
  Remove();
  RemoveLeftovers(folder);
  return CreateUnderFreshName(
      WrittenOn::kWindows, GetCurrentProcessId(),
      [this, &folder](const std::string& name) { return CreateAt(folder + WideFromUtf8(name)); });
}

std::optional<Status> Win32TemporaryFile::CreateAt(const std::wstring& path) {
  // DELETE access is what allows the deletion mark to be set. CREATE_NEW returns ERROR_FILE_EXISTS
  // for a taken name, which is answered with no status.
  Win32Handle created(CreateFileW(path.c_str(), GENERIC_WRITE | DELETE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!created.IsOpen()) {
    if (GetLastError() == ERROR_FILE_EXISTS) return std::nullopt;
    return LastError();
  }
  // A file system that cannot mark it leaves its removal to this run alone.
  markedForDeletion_ = SetDeletion(created.Get(), true);
  file_ = std::move(created);
  path_ = path;
  return Status::Done();
}

Status Win32TemporaryFile::TakeTheName(const std::wstring& target, bool replacing) {
  if (!FlushFileBuffers(file_.Get())) return LastError();
  // Held from unmarking to renaming: an end in between would leave the unmarked file behind.
  const ConsoleEventsHeld held;
  if (markedForDeletion_) {
    // Unmarked first, since closing a marked file deletes it.
    if (!SetDeletion(file_.Get(), false)) return LastError();
    markedForDeletion_ = false;
  }
  const DWORD closing = file_.Close();
  const bool moved =
      closing == 0 &&
      (replacing ? ReplaceFileW(target.c_str(), path_.c_str(), nullptr,
                                REPLACEFILE_IGNORE_MERGE_ERRORS | REPLACEFILE_IGNORE_ACL_ERRORS,
                                nullptr, nullptr)
                 : MoveFileExW(path_.c_str(), target.c_str(),
                               MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH));
  if (!moved) {
    // Taken before Remove, whose calls could overwrite the last error.
    Status failed = StatusFromWin32Error(closing != 0 ? closing : GetLastError());
    // Still held, so that no event ends the program before it is gone.
    Remove();
    return failed;
  }
  // Cleared so that Remove no longer deletes the file, which now has the target's name.
  path_.clear();
  return Status::Done();
}

void Win32TemporaryFile::Remove() {
  static_cast<void>(file_.Close());
  // A marked file went when its handle closed. Otherwise it is deleted by path, which needs the
  // handle closed first because it is shared with nobody.
  if (!path_.empty() && !markedForDeletion_) DeleteFileW(path_.c_str());
  path_.clear();
  markedForDeletion_ = false;
}
