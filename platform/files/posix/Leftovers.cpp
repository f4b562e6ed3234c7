#include "platform/files/posix/Leftovers.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>

#include "platform/files/TemporaryName.h"

namespace {

// Another run holds the folder only for as long as it removes leftovers. Someone holding it
// longer is no run of the program; then the file is created without the hold.
constexpr auto kLongestWait = std::chrono::seconds(1);
constexpr auto kWaitStep = std::chrono::milliseconds(10);

struct FolderListCloser {
  void operator()(DIR* list) const { ::closedir(list); }
};

bool IsSameRegularFile(const struct stat& one, const struct stat& other) {
  return S_ISREG(one.st_mode) && S_ISREG(other.st_mode) && one.st_dev == other.st_dev &&
         one.st_ino == other.st_ino;
}

// Only a regular file is opened, and without waiting: opening a pipe lets a writer that waits on
// it go on, towards a reader that is gone at once, and opening a device may act on the device.
// What the name holds is checked before, and again once open, in case it was swapped meanwhile.
FileDescriptor OpenIfRegular(int folder, const char* name, struct stat& held) {
  struct stat named {};
  if (::fstatat(folder, name, &named, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(named.st_mode)) {
    return {};
  }
  constexpr int kFlags = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
  FileDescriptor file(::openat(folder, name, O_RDONLY | kFlags));
  // A leftover this user may only write, as a umask can make it, is opened for writing.
  if (!file.IsOpen() && errno == EACCES) {
    file = FileDescriptor(::openat(folder, name, O_WRONLY | kFlags));
  }
  if (!file.IsOpen() || ::fstat(file.Get(), &held) != 0 || !IsSameRegularFile(held, named)) {
    return {};
  }
  return file;
}

// A file of the pattern that is a regular file nobody holds, still under its name.
FileDescriptor TakeIfLeftover(int folder, const char* name) {
  struct stat held {};
  FileDescriptor file = OpenIfRegular(folder, name, held);
  struct stat named {};
  if (!file.IsOpen() || ::flock(file.Get(), LOCK_EX | LOCK_NB) != 0 ||
      ::fstatat(folder, name, &named, AT_SYMLINK_NOFOLLOW) != 0 ||
      !IsSameRegularFile(named, held)) {
    return {};
  }
  return file;
}

// The folder must be held exclusively: no run creates a temporary file meanwhile.
void RemoveLeftovers(int folder) {
  const std::unique_ptr<DIR, FolderListCloser> list(
      ::fdopendir(::fcntl(folder, F_DUPFD_CLOEXEC, 0)));
  if (!list) return;
  while (const dirent* entry = ::readdir(list.get())) {
    if (!IsTemporaryName(entry->d_name, WrittenOn::kLinux)) continue;
    const FileDescriptor leftover = TakeIfLeftover(folder, entry->d_name);
    if (leftover.IsOpen()) ::unlinkat(folder, entry->d_name, 0);
  }
}

bool HoldShared(int folder) {
  const auto giveUp = std::chrono::steady_clock::now() + kLongestWait;
  while (::flock(folder, LOCK_SH | LOCK_NB) != 0) {
    if (errno != EWOULDBLOCK || std::chrono::steady_clock::now() > giveUp) return false;
    std::this_thread::sleep_for(kWaitStep);
  }
  return true;
}

}  // namespace

TemporaryFilesHeld::TemporaryFilesHeld(int folder)
    : folder_(::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
  if (!folder_.IsOpen()) return;
  if (::flock(folder_.Get(), LOCK_EX | LOCK_NB) == 0) RemoveLeftovers(folder_.Get());
  if (!HoldShared(folder_.Get())) static_cast<void>(folder_.Close());
}
