#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <memory>
#include <string_view>

#include "platform/files/FolderListing.h"

namespace {

struct FolderListCloser {
  void operator()(DIR* list) const { ::closedir(list); }
};

FolderEntry::Kind KindOf(int folder, const char* name) {
  struct stat named {};
  if (::fstatat(folder, name, &named, AT_SYMLINK_NOFOLLOW) != 0) return FolderEntry::kOther;
  const bool link = S_ISLNK(named.st_mode);
  if (link && ::fstatat(folder, name, &named, 0) != 0) return FolderEntry::kOther;
  if (S_ISREG(named.st_mode)) return FolderEntry::kFile;
  if (S_ISDIR(named.st_mode)) return link ? FolderEntry::kFolderLink : FolderEntry::kFolder;
  return FolderEntry::kOther;
}

}  // namespace

// Read through readdir, not readdir64: the Qt program replaces readdir64 with one that passes on
// only UTF-8 names, and a folder of DOS texts often has none else.
Status ListFolder(const std::string& path, std::vector<FolderEntry>& entries) {
  const std::unique_ptr<DIR, FolderListCloser> list(::opendir(path.c_str()));
  if (!list) return Status::FromErrorNumber(errno);
  const int folder = ::dirfd(list.get());
  errno = 0;
  while (const dirent* entry = ::readdir(list.get())) {
    const std::string_view name = entry->d_name;
    if (name != "." && name != "..") {
      entries.push_back({std::string(name), KindOf(folder, entry->d_name)});
    }
    errno = 0;
  }
  if (errno != 0) return Status::FromErrorNumber(errno);
  return Status::Done();
}

bool IsFolder(const std::string& path) {
  struct stat named {};
  return ::stat(path.c_str(), &named) == 0 && S_ISDIR(named.st_mode);
}

std::optional<FileIdentity> IdentityOf(const std::string& path) {
  struct stat named {};
  if (::stat(path.c_str(), &named) != 0) return std::nullopt;
  return FileIdentity{static_cast<std::uint64_t>(named.st_dev),
                      static_cast<std::uint64_t>(named.st_ino)};
}
