// Loaded into kordiva-bench with LD_PRELOAD by headless_faults.sh, so that a real signal reaches
// the real program at an exact moment of its run, however busy the machine: the program stops
// itself (SIGSTOP) just before the chosen call, the test sends its signal, then lets it go on.
//
//   KORDIVA_STOP_AT=write:N  before the N-th write to the temporary file of the results
//   KORDIVA_STOP_AT=renameat before the rename of the temporary file to the results' name
//   KORDIVA_CALL_LOG=FILE    appends a line for each of these calls, in order: "write" (the first
//                            write to the temporary file only), "fsync file", "fsync folder",
//                            "renameat"
//   KORDIVA_FAULT=close      the first close of the temporary file closes it, then fails (EIO),
//                            as a file system that reports a lost write only then
//   KORDIVA_FAULT=name-taken just before the program creates its first temporary file, another
//                            writer creates a file of that very name
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {

template <class Call>
Call Next(const char* name) {
  return reinterpret_cast<Call>(::dlsym(RTLD_NEXT, name));
}

using Write = ssize_t (*)(int, const void*, size_t);
using Fsync = int (*)(int);
using Renameat = int (*)(int, const char*, int, const char*);
using Close = int (*)(int);
using Openat = int (*)(int, const char*, int, ...);

constexpr char kTemporaryName[] = "Кордива-недописано-";
constexpr char kSomeoneElses[] = "someone else's file";

bool FaultIs(std::string_view fault) {
  const char* const wanted = std::getenv("KORDIVA_FAULT");
  return wanted != nullptr && fault == wanted;
}

bool IsTemporaryFile(int fd) {
  char link[64];
  char target[4096];
  std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  const ssize_t length = ::readlink(link, target, sizeof target - 1);
  if (length <= 0) return false;
  target[length] = '\0';
  return std::strstr(target, kTemporaryName) != nullptr;
}

void Log(const char* line) {
  const char* const path = std::getenv("KORDIVA_CALL_LOG");
  if (path == nullptr) return;
  const int log = ::open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (log < 0) return;
  static const auto write = Next<Write>("write");
  write(log, line, std::strlen(line));
  write(log, "\n", 1);
  ::close(log);
}

// Stops the process when `call` (and, for a count, the count-th such call) is where to stop.
void StopIfAt(std::string_view call, int count = 0) {
  const char* const at = std::getenv("KORDIVA_STOP_AT");
  if (at == nullptr) return;
  const std::string_view wanted(at);
  if (!wanted.starts_with(call)) return;
  std::string_view rest = wanted.substr(call.size());
  int wantedCount = 0;
  if (rest.starts_with(':')) {
    rest.remove_prefix(1);
    std::from_chars(rest.data(), rest.data() + rest.size(), wantedCount);
  } else if (!rest.empty()) {
    return;
  }
  if (wantedCount == count) ::raise(SIGSTOP);
}

}  // namespace

// The C library declares it with parameter names reserved to the library.
// NOLINTNEXTLINE(readability-inconsistent-declaration-parameter-name)
extern "C" ssize_t write(int fd, const void* bytes, size_t count) {
  static const auto next = Next<Write>("write");
  static int temporaryWrites = 0;
  if (IsTemporaryFile(fd)) {
    if (++temporaryWrites == 1) Log("write");
    StopIfAt("write", temporaryWrites);
  }
  return next(fd, bytes, count);
}

extern "C" int fsync(int fd) {
  static const auto next = Next<Fsync>("fsync");
  struct stat status {};
  const bool folder = ::fstat(fd, &status) == 0 && S_ISDIR(status.st_mode);
  Log(folder ? "fsync folder" : IsTemporaryFile(fd) ? "fsync file" : "fsync other");
  return next(fd);
}

// The C library declares it with parameter names reserved to the library.
// NOLINTNEXTLINE(readability-inconsistent-declaration-parameter-name)
extern "C" int renameat(int fromFolder, const char* from, int toFolder, const char* to) {
  static const auto next = Next<Renameat>("renameat");
  Log("renameat");
  StopIfAt("renameat");
  return next(fromFolder, from, toFolder, to);
}

extern "C" int close(int fd) {
  static const auto next = Next<Close>("close");
  static bool failed = false;
  if (failed || !FaultIs("close") || !IsTemporaryFile(fd)) return next(fd);
  failed = true;
  next(fd);
  errno = EIO;
  return -1;
}

// The C library declares it with parameter names reserved to the library.
// NOLINTNEXTLINE(readability-inconsistent-declaration-parameter-name)
extern "C" int openat(int folder, const char* name, int flags, ...) {
  static const auto next = Next<Openat>("openat");
  static bool planted = false;
  mode_t mode = 0;
  if ((flags & O_CREAT) != 0) {
    va_list arguments;
    va_start(arguments, flags);
    mode = static_cast<mode_t>(va_arg(arguments, int));
    va_end(arguments);
  }
  if (!planted && (flags & O_CREAT) != 0 && FaultIs("name-taken") &&
      std::strstr(name, kTemporaryName) != nullptr) {
    planted = true;
    static const auto write = Next<Write>("write");
    static const auto close = Next<Close>("close");
    const int other = next(folder, name, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    write(other, kSomeoneElses, sizeof kSomeoneElses - 1);
    close(other);
  }
  return next(folder, name, flags, mode);
}
