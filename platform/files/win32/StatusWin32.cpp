// Fault texts on Windows: the same words as on Linux wherever the fault is the same.
#include <windows.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <string>
#include <system_error>

#include "platform/files/Status.h"
#include "platform/files/win32/WidePath.h"
#include "platform/files/win32/Win32Error.h"

namespace {

// One row of kLinuxTexts, which maps an error number to its wording.
struct ErrorText {
  int errorNumber;
  const char* text;
};

// The C library's texts on Linux for the error numbers a file operation meets; Windows' own C
// library words some of them otherwise ("Not enough space" for ENOMEM).
constexpr std::array kLinuxTexts{
    ErrorText{ENOENT, "No such file or directory"},
    ErrorText{EIO, "Input/output error"},
    ErrorText{EBADF, "Bad file descriptor"},
    ErrorText{ENOMEM, "Cannot allocate memory"},
    ErrorText{EACCES, "Permission denied"},
    ErrorText{EBUSY, "Device or resource busy"},
    ErrorText{EEXIST, "File exists"},
    ErrorText{ENOTDIR, "Not a directory"},
    ErrorText{EISDIR, "Is a directory"},
    ErrorText{EINVAL, "Invalid argument"},
    ErrorText{EMFILE, "Too many open files"},
    ErrorText{ENOSPC, "No space left on device"},
    ErrorText{EROFS, "Read-only file system"},
    ErrorText{ENAMETOOLONG, "File name too long"},
};

// One row of kEquivalents. Several Win32 codes may share one error number.
struct Win32Equivalent {
  DWORD code;
  int errorNumber;
};

// Win32 codes that mean what a POSIX error number means.
constexpr std::array kEquivalents{
    Win32Equivalent{ERROR_FILE_NOT_FOUND, ENOENT},
    Win32Equivalent{ERROR_PATH_NOT_FOUND, ENOENT},
    Win32Equivalent{ERROR_INVALID_DRIVE, ENOENT},
    Win32Equivalent{ERROR_BAD_NETPATH, ENOENT},
    Win32Equivalent{ERROR_BAD_NET_NAME, ENOENT},
    Win32Equivalent{ERROR_ACCESS_DENIED, EACCES},
    Win32Equivalent{ERROR_INVALID_HANDLE, EBADF},
    Win32Equivalent{ERROR_NOT_ENOUGH_MEMORY, ENOMEM},
    Win32Equivalent{ERROR_OUTOFMEMORY, ENOMEM},
    Win32Equivalent{ERROR_WRITE_PROTECT, EROFS},
    Win32Equivalent{ERROR_CRC, EIO},
    Win32Equivalent{ERROR_READ_FAULT, EIO},
    Win32Equivalent{ERROR_WRITE_FAULT, EIO},
    Win32Equivalent{ERROR_IO_DEVICE, EIO},
    Win32Equivalent{ERROR_HANDLE_DISK_FULL, ENOSPC},
    Win32Equivalent{ERROR_DISK_FULL, ENOSPC},
    Win32Equivalent{ERROR_FILE_EXISTS, EEXIST},
    Win32Equivalent{ERROR_ALREADY_EXISTS, EEXIST},
    Win32Equivalent{ERROR_TOO_MANY_OPEN_FILES, EMFILE},
    Win32Equivalent{ERROR_DIRECTORY, ENOTDIR},
    Win32Equivalent{ERROR_FILENAME_EXCED_RANGE, ENAMETOOLONG},
    Win32Equivalent{ERROR_BUSY, EBUSY},
};

// Falls back to "Windows error 1234" for code 1234 when the system has no text for the code.
std::string SystemMessage(DWORD code) {
  wchar_t* text = nullptr;
  // With FORMAT_MESSAGE_ALLOCATE_BUFFER the system allocates the buffer and stores its address
  // through &text, hence the cast and the LocalFree below; length counts no terminating null.
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  // On failure text stays null, so the message starts empty and the fallback below applies.
  std::wstring message(text != nullptr ? std::wstring_view(text, length) : std::wstring_view());
  LocalFree(text);
  // The system ends its messages with a full stop and a line break.
  while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r' ||
                              message.back() == L' ' || message.back() == L'.')) {
    // For example, "Access is denied.\r\n" becomes "Access is denied".
    message.pop_back();
  }
  if (message.empty()) return "Windows error " + std::to_string(code);
  return Utf8FromWide(message);
}

}  // namespace

// Searches the table linearly. A number missing from it gets the C library's own generic_category
// message, so that wording is Windows' rather than Linux's.
Status Status::FromErrorNumber(int errorNumber) {
  const auto* known =
      std::find_if(kLinuxTexts.begin(), kLinuxTexts.end(),
                   [errorNumber](const ErrorText& t) { return t.errorNumber == errorNumber; });
  if (known != kLinuxTexts.end()) return Failed(known->text);
  return Failed(std::error_code(errorNumber, std::generic_category()).message());
}

// Goes through an error number where one is listed: ERROR_PATH_NOT_FOUND becomes ENOENT and then
// "No such file or directory", the same as ERROR_FILE_NOT_FOUND.
Status StatusFromWin32Error(unsigned long code) {
  const auto* same = std::find_if(kEquivalents.begin(), kEquivalents.end(),
                                  [code](const Win32Equivalent& e) { return e.code == code; });
  if (same != kEquivalents.end()) return Status::FromErrorNumber(same->errorNumber);
  // Unlisted codes get the system's text for them.
  return Status::Failed(SystemMessage(code));
}
