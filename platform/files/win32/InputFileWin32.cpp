#include <windows.h>

#include <algorithm>
#include <utility>

#include "platform/files/InputFile.h"
#include "platform/files/win32/WidePath.h"
#include "platform/files/win32/Win32Error.h"
#include "platform/files/win32/Win32FileKind.h"
#include "platform/files/win32/Win32Handle.h"
#include "platform/files/win32/Win32NameCheck.h"

class InputFile::Handle {
 public:
  explicit Handle(Win32Handle file) : file_(std::move(file)) {}

  std::size_t Read(char* into, std::size_t bytes) {
    const auto asked = static_cast<DWORD>(std::min<std::size_t>(bytes, DWORD{1} << 30));
    DWORD count = 0;
    if (!ReadFile(file_.Get(), into, asked, &count, nullptr)) {
      if (error_ == 0) error_ = GetLastError();
      return 0;
    }
    return count;
  }

  Status Close() {
    if (const DWORD failed = file_.Close(); failed != 0 && error_ == 0) error_ = failed;
    return error_ == 0 ? Status::Done() : StatusFromWin32Error(error_);
  }

 private:
  Win32Handle file_;
  DWORD error_ = 0;
};

InputFile::InputFile() = default;
InputFile::~InputFile() = default;

Status InputFile::Open(const std::string& path) {
  static_cast<void>(Close());
  if (Status name = CheckNameAsSpelled(path); !name.Ok()) return name;
  // Others may go on reading, writing or renaming it, as on Linux. A folder opens too (backup
  // semantics), so that it is told as a folder; the file is checked once open, not by its name.
  Win32Handle file(CreateFileW(
      LongPath(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
      nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN | FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  if (!file.IsOpen()) return StatusFromWin32Error(GetLastError());
  if (Status kind = CheckFileKind(FileKindOf(file.Get())); !kind.Ok()) return kind;
  handle_ = std::make_unique<Handle>(std::move(file));
  return Status::Done();
}

std::size_t InputFile::Read(char* into, std::size_t bytes) {
  return handle_ ? handle_->Read(into, bytes) : 0;
}

Status InputFile::Close() {
  if (!handle_) return Status::Done();
  Status closed = handle_->Close();
  handle_.reset();
  return closed;
}
