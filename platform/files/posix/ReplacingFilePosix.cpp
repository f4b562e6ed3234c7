// The results' side on POSIX: the links followed to the target's folder, the checks of what the
// name holds, and the temporary file in that folder, renamed over the target at the end. A
// replaced file's owner, group and permissions pass to the new one as far as this user may give
// them.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <optional>
#include <utility>

#include "platform/files/Reasons.h"
#include "platform/files/ReplacingFileDestination.h"
#include "platform/files/posix/FollowLinks.h"
#include "platform/files/posix/RegularFile.h"
#include "platform/files/posix/TemporaryFile.h"

namespace {

bool IsSameFile(const struct stat& file, const std::string& otherPath) {
  struct stat other {};
  return !otherPath.empty() && ::stat(otherPath.c_str(), &other) == 0 &&
         other.st_dev == file.st_dev && other.st_ino == file.st_ino;
}

class PosixDestination final : public ReplacingFile::Destination {
 public:
  Status Open(const std::string& target, const std::string& keep) override;
  Status WriteOut(std::string_view bytes) override;
  // Syncs and closes the temporary file, gives it the target's name and syncs the folder.
  Status TakeTheName() override;

 private:
  // Whether the file the name leads to may be replaced; sets replaced_ when there is one.
  Status CheckTarget(const std::string& keep);
  // Gives the temporary file what the replaced file had.
  Status KeepOwnerAndPermissions();
  // Root's side of it: the owner and group of the replaced file, or of a user's folder.
  void GiveAway(int file) const;

  // Where the results go once links are followed: a name in an open folder, and what it holds.
  LinkEnd end_;
  // What the name held, when it held a file.
  std::optional<struct stat> replaced_;
  TemporaryFile temporary_;
};

Status PosixDestination::Open(const std::string& target, const std::string& keep) {
  if (Status links = FollowLinks(target, end_); !links.Ok()) return links;
  if (Status checked = CheckTarget(keep); !checked.Ok()) return checked;
  if (Status created = temporary_.Create(end_.folder.Get()); !created.Ok()) return created;
  if (Status kept = KeepOwnerAndPermissions(); !kept.Ok()) {
    temporary_.Remove();
    return kept;
  }
  return Status::Done();
}

Status PosixDestination::KeepOwnerAndPermissions() {
  const int file = temporary_.Descriptor();
  // Only root may give a file away. Root's run on a user's text must leave the results that
  // user's, or the user's next run could not replace them: a replaced file's owner and group
  // pass on, and new results in a user's folder are that user's, in the folder's group. Where
  // the file system refuses even root, they are written all the same, as root's. Anyone else's
  // results are their own, as any file they write.
  if (::geteuid() == 0) GiveAway(file);
  // A new file keeps the usual permissions for this user.
  if (!replaced_) return Status::Done();
  // After the owner: giving a file away clears its set-user-ID and set-group-ID bits.
  if (::fchmod(file, replaced_->st_mode & 07777) != 0) return Status::FromErrorNumber(errno);
  return Status::Done();
}

void PosixDestination::GiveAway(int file) const {
  if (replaced_) {
    static_cast<void>(::fchown(file, replaced_->st_uid, replaced_->st_gid));
    return;
  }
  struct stat folder {};
  if (::fstat(end_.folder.Get(), &folder) == 0 && folder.st_uid != 0) {
    static_cast<void>(::fchown(file, folder.st_uid, folder.st_gid));
  }
}

Status PosixDestination::CheckTarget(const std::string& keep) {
  if (!end_.file.IsOpen()) return Status::Done();
  struct stat status {};
  if (::fstat(end_.file.Get(), &status) != 0) return Status::FromErrorNumber(errno);
  if (Status regular = CheckRegularFile(status.st_mode); !regular.Ok()) return regular;
  if (IsSameFile(status, keep)) return Status::Failed(kTheInputItselfReason);
  if (::faccessat(end_.file.Get(), "", W_OK, AT_EACCESS | AT_EMPTY_PATH) != 0) {
    return Status::FromErrorNumber(errno);
  }
  replaced_ = status;
  return Status::Done();
}

Status PosixDestination::WriteOut(std::string_view bytes) {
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

Status PosixDestination::TakeTheName() {
  if (::fsync(temporary_.Descriptor()) != 0 && errno != EINVAL) {
    return Status::FromErrorNumber(errno);
  }
  if (Status closed = temporary_.Close(); !closed.Ok()) return closed;
  return temporary_.RenameTo(end_.name);
}

}  // namespace

std::unique_ptr<ReplacingFile::Destination> ReplacingFile::Destination::ForThisSystem() {
  return std::make_unique<PosixDestination>();
}
