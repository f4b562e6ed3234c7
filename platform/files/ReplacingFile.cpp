#include "platform/files/ReplacingFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "platform/files/FollowLinks.h"
#include "platform/files/RegularFile.h"

namespace {

// Bytes gathered before they go to the system: enough to make each write worth its call, few
// enough pages that touching them for the first time costs little.
constexpr std::size_t kBufferSize = std::size_t{64} << 10;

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

ReplacingFile::ReplacingFile(std::string targetPath, std::string keepPath)
    : target_(std::move(targetPath)), keep_(std::move(keepPath)) {}

Status ReplacingFile::Open() {
  std::string followed;
  if (Status links = FollowLinks(target_, followed); !links.Ok()) return links;
  // Every step from here works in the folder as it is now, whatever its path comes to name.
  folder_ = FileDescriptor(::open(FolderOf(followed).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (!folder_.IsOpen()) return Status::FromErrorNumber(errno);
  name_ = NameOf(followed);
  if (Status target = CheckTarget(); !target.Ok()) return target;
  if (Status created = temporary_.Create(folder_.Get()); !created.Ok()) return created;
  // A replaced file keeps its permissions; a new one gets the usual ones for this user.
  if (replacedMode_ && ::fchmod(temporary_.Descriptor(), *replacedMode_ & 07777) != 0) {
    Status failed = Status::FromErrorNumber(errno);
    temporary_.Remove();
    return failed;
  }
  return Status::Done();
}

Status ReplacingFile::CheckTarget() {
  struct stat status {};
  if (::fstatat(folder_.Get(), name_.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
    return errno == ENOENT ? Status::Done() : Status::FromErrorNumber(errno);
  }
  if (Status regular = CheckRegularFile(status.st_mode); !regular.Ok()) return regular;
  if (IsSameFile(status, keep_)) return Status::Failed("это тот же файл, что и исходный");
  if (::faccessat(folder_.Get(), name_.c_str(), W_OK, AT_EACCESS) != 0) {
    return Status::FromErrorNumber(errno);
  }
  replacedMode_ = status.st_mode;
  return Status::Done();
}

void ReplacingFile::Write(std::string_view bytes) {
  if (temporary_.Descriptor() < 0 || !failure_.Ok()) return;
  if (buffer_.size() + bytes.size() > kBufferSize) {
    if (!Flush()) return;
    // A piece larger than the buffer, such as an enormous word, goes out as it is.
    if (bytes.size() >= kBufferSize) {
      WriteOut(bytes);
      return;
    }
  }
  if (buffer_.capacity() < kBufferSize) buffer_.reserve(kBufferSize);
  buffer_.append(bytes);
}

bool ReplacingFile::Flush() {
  if (!WriteOut(buffer_)) return false;
  buffer_.clear();
  return true;
}

bool ReplacingFile::WriteOut(std::string_view bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t count =
        ::write(temporary_.Descriptor(), bytes.data() + done, bytes.size() - done);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return Note(Status::FromErrorNumber(errno));
    if (count == 0) return Note(Status::FromErrorNumber(ENOSPC));
    done += static_cast<std::size_t>(count);
  }
  return true;
}

Status ReplacingFile::Commit() {
  if (temporary_.Descriptor() < 0) Note(Status::FromErrorNumber(EBADF));
  if (failure_.Ok() && Flush() && ::fsync(temporary_.Descriptor()) != 0 && errno != EINVAL) {
    Note(Status::FromErrorNumber(errno));
  }
  if (Status closed = temporary_.Close(); failure_.Ok()) Note(std::move(closed));
  if (failure_.Ok()) Note(temporary_.RenameTo(name_));
  if (!failure_.Ok()) {
    temporary_.Remove();
    return failure_;
  }
  // The new name should outlive a power cut too; a folder that cannot be synced changes nothing.
  SyncFolder();
  return Status::Done();
}

bool ReplacingFile::Note(Status status) {
  if (failure_.Ok() && !status.Ok()) failure_ = std::move(status);
  return failure_.Ok();
}

void ReplacingFile::SyncFolder() const {
  const FileDescriptor folder(::openat(folder_.Get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folder.IsOpen()) ::fsync(folder.Get());
}
