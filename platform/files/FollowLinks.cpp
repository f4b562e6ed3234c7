#include "platform/files/FollowLinks.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <deque>
#include <string_view>

namespace {

// As many links as the system follows on one path.
constexpr int kMostLinks = 40;

std::deque<std::string> Names(std::string_view path) {
  std::deque<std::string> names;
  while (!path.empty()) {
    const auto slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    if (!name.empty() && name != ".") names.emplace_back(name);
    path.remove_prefix(slash == std::string_view::npos ? path.size() : slash + 1);
  }
  return names;
}

std::string Joined(const std::string& folder, const std::string& name) {
  std::string joined = folder;
  if (!joined.empty() && joined.back() != '/') joined += '/';
  joined += name;
  return joined;
}

// The system's rule for shared folders: there, only the links of the follower and of the
// folder's owner are followed.
bool IsForeignLinkInASharedFolder(const struct stat& link, const struct stat& folder) {
  constexpr mode_t kShared = S_ISVTX | S_IWOTH;
  return (folder.st_mode & kShared) == kShared && link.st_uid != ::geteuid() &&
         link.st_uid != folder.st_uid;
}

Status ReadLink(const std::string& link, std::string& target) {
  std::string text(PATH_MAX, '\0');
  const ssize_t length = ::readlink(link.c_str(), text.data(), text.size());
  if (length < 0) return Status::FromErrorNumber(errno);
  if (static_cast<std::size_t>(length) == text.size()) return Status::FromErrorNumber(ENAMETOOLONG);
  text.resize(static_cast<std::size_t>(length));
  target = std::move(text);
  return Status::Done();
}

}  // namespace

Status FollowLinks(const std::string& path, std::string& followed) {
  std::deque<std::string> rest = Names(path);
  // The part of the path followed so far: it holds no link.
  std::string reached = path.starts_with('/') ? "/" : "";
  int links = 0;
  while (!rest.empty()) {
    const std::string next = Joined(reached, rest.front());
    rest.pop_front();
    struct stat entry {};
    if (::lstat(next.c_str(), &entry) != 0 || !S_ISLNK(entry.st_mode)) {
      reached = next;
      continue;
    }
    if (++links > kMostLinks) return Status::FromErrorNumber(ELOOP);
    struct stat folder {};
    if (::stat(reached.empty() ? "." : reached.c_str(), &folder) != 0) {
      return Status::FromErrorNumber(errno);
    }
    if (IsForeignLinkInASharedFolder(entry, folder)) {
      return Status::Failed("это ссылка другого пользователя в общей папке");
    }
    std::string target;
    if (Status read = ReadLink(next, target); !read.Ok()) return read;
    const std::deque<std::string> targetNames = Names(target);
    rest.insert(rest.begin(), targetNames.begin(), targetNames.end());
    if (target.starts_with('/')) reached.assign(1, '/');
  }
  followed = reached.empty() ? "." : reached;
  return Status::Done();
}
