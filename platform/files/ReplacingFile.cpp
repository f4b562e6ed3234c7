#include "platform/files/ReplacingFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <utility>

namespace {

constexpr std::size_t kBufferSize = std::size_t{1} << 20;
constexpr int kNameAttempts = 100;

std::string FolderOf(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// The file a symbolic link finally names, so that the link itself survives; the path as it is
// when it is no link or the file it names does not exist yet.
std::string ResolvedTarget(const std::string& path) {
  struct stat status {};
  if (::lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return path;
  const std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(path.c_str(), nullptr),
                                                             &std::free);
  return resolved ? std::string(resolved.get()) : path;
}

// A name part that another process or an earlier attempt is unlikely to have used; the file is
// created exclusively, so a clash only costs another attempt.
std::string UniqueSuffix(int attempt) {
  const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
  char text[40];
  std::snprintf(text, sizeof text, "%d-%llx-%d", static_cast<int>(::getpid()),
                static_cast<unsigned long long>(now), attempt);
  return text;
}

}  // namespace

ReplacingFile::ReplacingFile(std::string targetPath) : target_(std::move(targetPath)) {}

ReplacingFile::~ReplacingFile() {
  Discard();
}

Status ReplacingFile::Open() {
  target_ = ResolvedTarget(target_);
  if (!CheckTarget() || !CreateTemporary()) return Status::FromErrorNumber(errorNumber_);
  return Status::Done();
}

bool ReplacingFile::CheckTarget() {
  struct stat status {};
  if (::stat(target_.c_str(), &status) != 0) return errno == ENOENT || Fail(errno);
  if (S_ISDIR(status.st_mode)) return Fail(EISDIR);
  if (::faccessat(AT_FDCWD, target_.c_str(), W_OK, AT_EACCESS) != 0) return Fail(errno);
  return true;
}

bool ReplacingFile::CreateTemporary() {
  struct stat status {};
  const bool replacing = ::stat(target_.c_str(), &status) == 0;
  const std::string folder = FolderOf(target_);
  for (int attempt = 0; attempt < kNameAttempts && fd_ < 0; ++attempt) {
    temporary_ = folder + "/.kordiva-" + UniqueSuffix(attempt) + ".tmp";
    fd_ = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd_ < 0 && errno != EEXIST) break;
  }
  if (fd_ < 0) {
    temporary_.clear();
    return Fail(errno);
  }
  // A replaced file keeps its permissions; a new one gets the usual ones for this user.
  if (replacing && ::fchmod(fd_, status.st_mode & 07777) != 0) {
    Fail(errno);
    Discard();
    return false;
  }
  return true;
}

void ReplacingFile::Write(std::string_view bytes) {
  if (fd_ < 0 || errorNumber_ != 0) return;
  buffer_.append(bytes);
  if (buffer_.size() >= kBufferSize) Flush();
}

bool ReplacingFile::Flush() {
  std::size_t done = 0;
  while (done < buffer_.size()) {
    const ssize_t count = ::write(fd_, buffer_.data() + done, buffer_.size() - done);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return Fail(errno);
    if (count == 0) return Fail(ENOSPC);
    done += static_cast<std::size_t>(count);
  }
  buffer_.clear();
  return true;
}

Status ReplacingFile::Commit() {
  bool written = fd_ >= 0 && errorNumber_ == 0 && Flush();
  if (written && ::fsync(fd_) != 0 && errno != EINVAL) written = Fail(errno);
  if (fd_ >= 0) {
    if (::close(fd_) != 0 && written) written = Fail(errno);
    fd_ = -1;
  }
  if (written && ::rename(temporary_.c_str(), target_.c_str()) != 0) written = Fail(errno);
  if (!written) {
    if (errorNumber_ == 0) Fail(EBADF);
    Discard();
    return Status::FromErrorNumber(errorNumber_);
  }
  temporary_.clear();
  // The new name should outlive a power cut too; a folder that cannot be synced changes nothing.
  const int folder = ::open(FolderOf(target_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder >= 0) {
    ::fsync(folder);
    ::close(folder);
  }
  return Status::Done();
}

bool ReplacingFile::Fail(int errorNumber) {
  if (errorNumber_ == 0) errorNumber_ = errorNumber;
  return false;
}

void ReplacingFile::Discard() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
  temporary_.clear();
}
