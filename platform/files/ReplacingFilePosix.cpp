// The results' side on POSIX: the links followed to the target's folder, the checks of what the
// name leads to, and the temporary file in that folder, renamed over the target at the end.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <utility>

#include "platform/files/FileDescriptor.h"
#include "platform/files/FollowLinks.h"
#include "platform/files/RegularFile.h"
#include "platform/files/ReplacingFile.h"
#include "platform/files/TemporaryFile.h"

namespace {

std::string FolderOf(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool IsSameFile(const struct stat& file, const std::string& otherPath) {
  struct stat other {};
  return !otherPath.empty() && ::stat(otherPath.c_str(), &other) == 0 &&
         other.st_dev == file.st_dev && other.st_ino == file.st_ino;
}

}  // namespace

class ReplacingFile::Destination {
 public:
  Status Open(const std::string& target, const std::string& keep);
  Status WriteOut(std::string_view bytes);
  // Syncs and closes the temporary file, gives it the target's name and syncs the folder.
  Status TakeTheName();

 private:
  // Whether the file the name leads to may be replaced; sets replacedMode_ when there is one.
  Status CheckTarget(const std::string& keep);
  void SyncFolder() const;

  // Where the results go once links are followed: a name in an open folder.
  FileDescriptor folder_;
  std::string name_;
  std::optional<mode_t> replacedMode_;
  TemporaryFile temporary_;
};

Status ReplacingFile::Destination::Open(const std::string& target, const std::string& keep) {
  std::string followed;
  if (Status links = FollowLinks(target, followed); !links.Ok()) return links;
  // Every step from here works in the folder as it is now, whatever its path comes to name.
  folder_ = FileDescriptor(::open(FolderOf(followed).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (!folder_.IsOpen()) return Status::FromErrorNumber(errno);
  name_ = NameOf(followed);
  if (Status checked = CheckTarget(keep); !checked.Ok()) return checked;
  if (Status created = temporary_.Create(folder_.Get()); !created.Ok()) return created;
  // A replaced file keeps its permissions; a new one gets the usual ones for this user.
  if (replacedMode_ && ::fchmod(temporary_.Descriptor(), *replacedMode_ & 07777) != 0) {
    Status failed = Status::FromErrorNumber(errno);
    temporary_.Remove();
    return failed;
  }
  return Status::Done();
}

Status ReplacingFile::Destination::CheckTarget(const std::string& keep) {
  struct stat status {};
  if (::fstatat(folder_.Get(), name_.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
    return errno == ENOENT ? Status::Done() : Status::FromErrorNumber(errno);
  }
  if (Status regular = CheckRegularFile(status.st_mode); !regular.Ok()) return regular;
  if (IsSameFile(status, keep)) return Status::Failed("это тот же файл, что и исходный");
  if (::faccessat(folder_.Get(), name_.c_str(), W_OK, AT_EACCESS) != 0) {
    return Status::FromErrorNumber(errno);
  }
  replacedMode_ = status.st_mode;
  return Status::Done();
}

Status ReplacingFile::Destination::WriteOut(std::string_view bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t count =
        ::write(temporary_.Descriptor(), bytes.data() + done, bytes.size() - done);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return Status::FromErrorNumber(errno);
    if (count == 0) return Status::FromErrorNumber(ENOSPC);
    done += static_cast<std::size_t>(count);
  }
  return Status::Done();
}

Status ReplacingFile::Destination::TakeTheName() {
  if (::fsync(temporary_.Descriptor()) != 0 && errno != EINVAL) {
    return Status::FromErrorNumber(errno);
  }
  if (Status closed = temporary_.Close(); !closed.Ok()) return closed;
  if (Status renamed = temporary_.RenameTo(name_); !renamed.Ok()) return renamed;
  // The new name should outlive a power cut too; a folder that cannot be synced changes nothing.
  SyncFolder();
  return Status::Done();
}

void ReplacingFile::Destination::SyncFolder() const {
  const FileDescriptor folder(::openat(folder_.Get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folder.IsOpen()) ::fsync(folder.Get());
}

ReplacingFile::ReplacingFile(std::string targetPath, std::string keepPath)
    : target_(std::move(targetPath)), keep_(std::move(keepPath)) {}

ReplacingFile::~ReplacingFile() = default;

Status ReplacingFile::Open() {
  destination_.reset();
  auto destination = std::make_unique<Destination>();
  if (Status opened = destination->Open(target_, keep_); !opened.Ok()) return opened;
  destination_ = std::move(destination);
  return Status::Done();
}

bool ReplacingFile::WriteOut(std::string_view bytes) {
  return Note(destination_->WriteOut(bytes));
}

Status ReplacingFile::Commit() {
  if (!destination_) return Status::FromErrorNumber(EBADF);
  if (failure_.Ok() && Flush()) Note(destination_->TakeTheName());
  // Dropping it removes the temporary file, unless it has the target's name by now.
  destination_.reset();
  return failure_;
}
