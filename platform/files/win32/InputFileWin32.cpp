#include <windows.h>

#include <algorithm>
#include <memory>
#include <utility>

#include "platform/files/InputFileHandle.h"
#include "platform/files/win32/WidePath.h"
#include "platform/files/win32/Win32Error.h"
#include "platform/files/win32/Win32FileKind.h"
#include "platform/files/win32/Win32Handle.h"
#include "platform/files/win32/Win32NameCheck.h"

namespace {

class Win32InputFile final : public InputFile::Handle {
 public:
  Status Open(const std::string& path) override {
    if (Status name = CheckNameAsSpelled(path); !name.Ok()) return name;
    // Others may go on reading, writing or renaming it, as on Linux. A folder opens too (backup
    // semantics), so that it is told as a folder; the file is checked once open, not by its name.
    Win32Handle file(CreateFileW(LongPath(path).c_str(), GENERIC_READ,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                 OPEN_EXISTING,
                                 FILE_FLAG_SEQUENTIAL_SCAN | FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!file.IsOpen()) return StatusFromWin32Error(GetLastError());
    if (Status kind = CheckFileKind(FileKindOf(file.Get())); !kind.Ok()) return kind;
    file_ = std::move(file);
    return Status::Done();
  }

  std::size_t Read(char* into, std::size_t bytes) override {
    const auto asked = static_cast<DWORD>(std::min<std::size_t>(bytes, DWORD{1} << 30));
    DWORD count = 0;
    if (!ReadFile(file_.Get(), into, asked, &count, nullptr)) {
      if (error_ == 0) error_ = GetLastError();
      return 0;
    }
    return count;
  }

  Status Close() override {
    if (const DWORD failed = file_.Close(); failed != 0 && error_ == 0) error_ = failed;
    return error_ == 0 ? Status::Done() : StatusFromWin32Error(error_);
  }

 private:
  Win32Handle file_;
  DWORD error_ = 0;
};

}  // namespace

std::unique_ptr<InputFile::Handle> InputFile::Handle::ForThisSystem() {
  return std::make_unique<Win32InputFile>();
}
