// The results' side on Windows: the checks of what the name stands for, and a temporary file
// beside it, flushed to disk and then put in its place by ReplaceFileW (a file that had the name
// keeps its attributes and access rights) or MoveFileExW (a new name). Every path is a long path.
#include <windows.h>

#include <cerrno>
#include <memory>
#include <string>

#include "platform/files/Reasons.h"
#include "platform/files/ReplacingFileDestination.h"
#include "platform/files/win32/WidePath.h"
#include "platform/files/win32/Win32Error.h"
#include "platform/files/win32/Win32FileKind.h"
#include "platform/files/win32/Win32Handle.h"
#include "platform/files/win32/Win32Links.h"
#include "platform/files/win32/Win32NameCheck.h"
#include "platform/files/win32/Win32TemporaryFile.h"

namespace {

Status LastError() {
  return StatusFromWin32Error(GetLastError());
}

std::wstring FolderOf(const std::wstring& longPath) {
  return longPath.substr(0, longPath.rfind(L'\\') + 1);
}

// The file at a path as the system knows it, not followed through a link at its end.
struct FileIdentity {
  DWORD volume = 0;
  DWORD indexHigh = 0;
  DWORD indexLow = 0;
  bool operator==(const FileIdentity&) const = default;
};

// The file a path leads to, also through links, open for its attributes only.
Win32Handle OpenForInformation(const std::wstring& path) {
  return Win32Handle(CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                 OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
}

bool IdentityOf(HANDLE file, FileIdentity& identity, DWORD* attributes = nullptr) {
  BY_HANDLE_FILE_INFORMATION information{};
  if (!GetFileInformationByHandle(file, &information)) return false;
  identity = {information.dwVolumeSerialNumber, information.nFileIndexHigh,
              information.nFileIndexLow};
  if (attributes != nullptr) *attributes = information.dwFileAttributes;
  return true;
}

bool IsTheFileAt(const FileIdentity& file, const std::string& otherPath) {
  if (otherPath.empty()) return false;
  const Win32Handle other = OpenForInformation(LongPath(otherPath));
  FileIdentity otherIdentity;
  return other.IsOpen() && IdentityOf(other.Get(), otherIdentity) && otherIdentity == file;
}

class Win32Destination final : public ReplacingFile::Destination {
 public:
  Status Open(const std::string& target, const std::string& keep) override;
  Status WriteOut(std::string_view bytes) override;
  // Flushes and closes the temporary file and gives it the target's name.
  Status TakeTheName() override;

 private:
  // Whether the name may be replaced; sets replacing_ when a file has it.
  Status CheckTarget(const std::string& keep);

  std::wstring target_;
  Win32TemporaryFile temporary_;
  bool replacing_ = false;
};

Status Win32Destination::Open(const std::string& target, const std::string& keep) {
  if (Status name = CheckNameAsSpelled(target); !name.Ok()) return name;
  target_ = LongPath(target);
  if (Status checked = CheckTarget(keep); !checked.Ok()) return checked;
  return temporary_.Create(FolderOf(target_));
}

Status Win32Destination::CheckTarget(const std::string& keep) {
  const Win32Handle existing = OpenTheNameItself(target_);
  if (!existing.IsOpen()) {
    const DWORD error = GetLastError();
    return error == ERROR_FILE_NOT_FOUND ? Status::Done() : StatusFromWin32Error(error);
  }
  FileIdentity identity;
  DWORD attributes = 0;
  const FileKind kind = FileKindOf(existing.Get());
  if (kind != FileKind::kOther && !IdentityOf(existing.Get(), identity, &attributes)) {
    return LastError();
  }
  if (Status link = CheckNoLinkAtTheName(attributes); !link.Ok()) return link;
  if (Status regular = CheckFileKind(kind); !regular.Ok()) return regular;
  if (IsTheFileAt(identity, keep)) return Status::Failed(kTheInputItselfReason);
  if ((attributes & FILE_ATTRIBUTE_READONLY) != 0) return Status::FromErrorNumber(EACCES);
  replacing_ = true;
  return Status::Done();
}

Status Win32Destination::WriteOut(std::string_view bytes) {
  while (!bytes.empty()) {
    const auto asked = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), DWORD{1} << 30));
    DWORD written = 0;
    if (!WriteFile(temporary_.Handle(), bytes.data(), asked, &written, nullptr)) return LastError();
    if (written == 0) return Status::FromErrorNumber(ENOSPC);
    bytes.remove_prefix(written);
  }
  return Status::Done();
}

Status Win32Destination::TakeTheName() {
  return temporary_.TakeTheName(target_, replacing_);
}

}  // namespace

std::unique_ptr<ReplacingFile::Destination> ReplacingFile::Destination::ForThisSystem() {
  return std::make_unique<Win32Destination>();
}
