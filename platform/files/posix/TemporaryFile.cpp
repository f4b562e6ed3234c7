#include "platform/files/posix/TemporaryFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>

#include "platform/files/TemporaryName.h"
#include "platform/files/posix/Leftovers.h"

namespace {

constexpr int kNameAttempts = 100;

// A number that another process or an earlier attempt is unlikely to have used; the file is
// created exclusively, so a clash only costs another attempt.
std::uint32_t FreshNumber(int attempt) {
  const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
  std::uint64_t mixed = static_cast<std::uint64_t>(now) * 0x9E3779B97F4A7C15U;
  mixed ^= (static_cast<std::uint64_t>(::getpid()) << 32U) + static_cast<std::uint64_t>(attempt);
  mixed *= 0xBF58476D1CE4E5B9U;
  return static_cast<std::uint32_t>(mixed >> 32U);
}

void SyncFolder(int folder) {
  const FileDescriptor open(::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  // A folder that cannot be synced changes nothing.
  if (open.IsOpen()) ::fsync(open.Get());
}

}  // namespace

Status TemporaryFile::Create(int folder) {
  Remove();
  folder_ = folder;
  const TemporaryFilesHeld held(folder);
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    std::string name = TemporaryName(FreshNumber(attempt));
    const EndSignalsHeld signalsHeld;
    FileDescriptor created(
        ::openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
    if (!created.IsOpen()) {
      if (errno == EEXIST) continue;
      return Status::FromErrorNumber(errno);
    }
    FileDescriptor lock(::fcntl(created.Get(), F_DUPFD_CLOEXEC, 0));
    if (!lock.IsOpen() || ::flock(lock.Get(), LOCK_EX | LOCK_NB) != 0) {
      const int failed = errno;
      ::unlinkat(folder, name.c_str(), 0);
      return Status::FromErrorNumber(failed);
    }
    file_ = std::move(created);
    lock_ = std::move(lock);
    name_ = std::move(name);
    removal_.emplace(folder_, name_);
    return Status::Done();
  }
  return Status::FromErrorNumber(EEXIST);
}

Status TemporaryFile::Close() {
  const int failed = file_.Close();
  return failed == 0 ? Status::Done() : Status::FromErrorNumber(failed);
}

Status TemporaryFile::RenameTo(const std::string& name) {
  if (name_.empty()) return Status::FromErrorNumber(ENOENT);
  const EndSignalsHeld held;
  if (::renameat(folder_, name_.c_str(), folder_, name.c_str()) != 0) {
    return Status::FromErrorNumber(errno);
  }
  Forget();
  SyncFolder(folder_);
  return Status::Done();
}

void TemporaryFile::Remove() {
  static_cast<void>(file_.Close());
  if (name_.empty()) return;
  const EndSignalsHeld held;
  ::unlinkat(folder_, name_.c_str(), 0);
  Forget();
}

void TemporaryFile::Forget() {
  removal_.reset();
  name_.clear();
  static_cast<void>(lock_.Close());
}
