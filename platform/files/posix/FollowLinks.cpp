#include "platform/files/posix/FollowLinks.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <deque>
#include <string_view>
#include <utility>

#include "platform/files/Reasons.h"

namespace {

// As many links as the system follows on one path.
constexpr int kMostLinks = 40;

constexpr int kFindOnly = O_PATH | O_NOFOLLOW | O_CLOEXEC;

void PutNamesFirst(std::string_view path, std::deque<std::string>& names) {
  std::deque<std::string> first;
  while (!path.empty()) {
    const auto slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    if (!name.empty() && name != ".") first.emplace_back(name);
    path.remove_prefix(slash == std::string_view::npos ? path.size() : slash + 1);
  }
  names.insert(names.begin(), first.begin(), first.end());
}

// The system's rule for shared folders: there, only the links of the follower and of the
// folder's owner are followed.
bool IsForeignLinkInASharedFolder(const struct stat& link, const struct stat& folder) {
  constexpr mode_t kShared = S_ISVTX | S_IWOTH;
  return (folder.st_mode & kShared) == kShared && link.st_uid != ::geteuid() &&
         link.st_uid != folder.st_uid;
}

bool IsOwnOrAdministrators(const struct stat& link) {
  return link.st_uid == ::geteuid() || link.st_uid == 0;
}

Status ReadLink(int link, std::string& target) {
  std::string text(PATH_MAX, '\0');
  const ssize_t length = ::readlinkat(link, "", text.data(), text.size());
  if (length < 0) return Status::FromErrorNumber(errno);
  if (static_cast<std::size_t>(length) == text.size()) return Status::FromErrorNumber(ENAMETOOLONG);
  text.resize(static_cast<std::size_t>(length));
  target = std::move(text);
  return Status::Done();
}

// The walk's state: the folder reached so far, and the names still to find from it.
class Walk {
 public:
  explicit Walk(const std::string& path) : absolute_(path.starts_with('/')) {
    PutNamesFirst(path, names_);
  }

  Status Run(LinkEnd& end) {
    if (Status started = Start(absolute_); !started.Ok()) return started;
    if (names_.empty()) return Status::FromErrorNumber(EISDIR);
    while (!names_.empty()) {
      std::string name = std::move(names_.front());
      names_.pop_front();
      const bool last = names_.empty();
      if (last && name == "..") return Status::FromErrorNumber(EISDIR);
      FileDescriptor found(::openat(folder_.Get(), name.c_str(), kFindOnly));
      if (!found.IsOpen()) {
        if (last && errno == ENOENT) return Reached(std::move(name), FileDescriptor(), end);
        return Status::FromErrorNumber(errno);
      }
      struct stat status {};
      if (::fstat(found.Get(), &status) != 0) return Status::FromErrorNumber(errno);
      if (S_ISLNK(status.st_mode)) {
        if (Status followed = Follow(found.Get(), status, last); !followed.Ok()) return followed;
      } else if (last) {
        return Reached(std::move(name), std::move(found), end);
      } else if (S_ISDIR(status.st_mode)) {
        folder_ = std::move(found);
      } else {
        return Status::FromErrorNumber(ENOTDIR);
      }
    }
    // Only a link can leave no name: its target ended in "/" or "." and is a folder.
    return Status::FromErrorNumber(EISDIR);
  }

 private:
  Status Follow(int link, const struct stat& status, bool atTheResultsName) {
    if (++links_ > kMostLinks) return Status::FromErrorNumber(ELOOP);
    chainFromTheResultsName_ = chainFromTheResultsName_ || atTheResultsName;
    if (chainFromTheResultsName_) {
      if (!IsOwnOrAdministrators(status)) return Status::Failed(kForeignLinkReason);
    } else {
      struct stat folder {};
      if (::fstat(folder_.Get(), &folder) != 0) return Status::FromErrorNumber(errno);
      if (IsForeignLinkInASharedFolder(status, folder)) return Status::Failed(kForeignLinkReason);
    }
    std::string target;
    if (Status read = ReadLink(link, target); !read.Ok()) return read;
    if (target.starts_with('/')) {
      if (Status started = Start(true); !started.Ok()) return started;
    }
    PutNamesFirst(target, names_);
    return Status::Done();
  }

  // From the root folder, or from the current one.
  Status Start(bool atTheRoot) {
    folder_ = FileDescriptor(::open(atTheRoot ? "/" : ".", kFindOnly | O_DIRECTORY));
    return folder_.IsOpen() ? Status::Done() : Status::FromErrorNumber(errno);
  }

  Status Reached(std::string name, FileDescriptor file, LinkEnd& end) {
    end.folder = std::move(folder_);
    end.name = std::move(name);
    end.file = std::move(file);
    return Status::Done();
  }

  bool absolute_;
  FileDescriptor folder_;
  std::deque<std::string> names_;
  int links_ = 0;
  bool chainFromTheResultsName_ = false;
};

}  // namespace

Status FollowLinks(const std::string& path, LinkEnd& end) {
  return Walk(path).Run(end);
}
