#include "platform/files/win32/Win32TemporaryFile.h"

#include <cstdint>
#include <random>
#include <utility>

#include "platform/files/TemporaryName.h"
#include "platform/files/win32/WidePath.h"
#include "platform/files/win32/Win32ConsoleEvents.h"
#include "platform/files/win32/Win32Error.h"
#include "platform/files/win32/Win32Leftovers.h"

namespace {

constexpr int kNameAttempts = 100;

Status LastError() {
  return StatusFromWin32Error(GetLastError());
}

// A name nobody else uses; the file is created only where none has it, so a clash only costs
// another attempt.
std::wstring FreshTemporaryName() {
  std::random_device random;
  return WideFromUtf8(TemporaryName(static_cast<std::uint32_t>(random())));
}

bool SetDeletion(HANDLE file, bool deleted) {
  FILE_DISPOSITION_INFO deletion{static_cast<BOOLEAN>(deleted)};
  return SetFileInformationByHandle(file, FileDispositionInfo, &deletion, sizeof deletion) != 0;
}

}  // namespace

Status Win32TemporaryFile::Create(const std::wstring& folder) {
  Remove();
  RemoveLeftovers(folder);
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    std::wstring path = folder + FreshTemporaryName();
    Win32Handle created(CreateFileW(path.c_str(), GENERIC_WRITE | DELETE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!created.IsOpen()) {
      if (GetLastError() == ERROR_FILE_EXISTS) continue;
      return LastError();
    }
    // A file system that cannot mark it leaves its removal to this run alone.
    markedForDeletion_ = SetDeletion(created.Get(), true);
    file_ = std::move(created);
    path_ = std::move(path);
    return Status::Done();
  }
  return StatusFromWin32Error(ERROR_FILE_EXISTS);
}

Status Win32TemporaryFile::TakeTheName(const std::wstring& target, bool replacing) {
  if (!FlushFileBuffers(file_.Get())) return LastError();
  const ConsoleEventsHeld held;
  if (markedForDeletion_) {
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
    Status failed = StatusFromWin32Error(closing != 0 ? closing : GetLastError());
    // Still held, so that no event ends the program before it is gone.
    Remove();
    return failed;
  }
  path_.clear();
  return Status::Done();
}

void Win32TemporaryFile::Remove() {
  static_cast<void>(file_.Close());
  if (!path_.empty() && !markedForDeletion_) DeleteFileW(path_.c_str());
  path_.clear();
  markedForDeletion_ = false;
}
