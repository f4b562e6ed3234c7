#include "platform/files/posix/TemporaryFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <utility>

#include "platform/files/TemporaryName.h"
#include "platform/files/posix/Leftovers.h"

namespace {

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
  return CreateUnderFreshName(WrittenOn::kLinux, static_cast<std::uint64_t>(::getpid()),
                              [this](const std::string& name) { return CreateNamed(name); });
}

std::optional<Status> TemporaryFile::CreateNamed(const std::string& name) {
  const EndSignalsHeld signalsHeld;
  FileDescriptor created(
      ::openat(folder_, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
  if (!created.IsOpen()) {
    if (errno == EEXIST) return std::nullopt;
    return Status::FromErrorNumber(errno);
  }
  FileDescriptor lock(::fcntl(created.Get(), F_DUPFD_CLOEXEC, 0));
  if (!lock.IsOpen() || ::flock(lock.Get(), LOCK_EX | LOCK_NB) != 0) {
    const int failed = errno;
    ::unlinkat(folder_, name.c_str(), 0);
    return Status::FromErrorNumber(failed);
  }
  file_ = std::move(created);
  lock_ = std::move(lock);
  name_ = name;
  removal_.emplace(folder_, name_);
  return Status::Done();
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
