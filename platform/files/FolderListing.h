#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "platform/files/Status.h"

// One name in a folder, and what it stands for. A link to a file counts as the file it leads to;
// a link to a folder is not entered, so that a walk cannot run in circles.
struct FolderEntry {
  enum Kind { kFile, kFolder, kFolderLink, kOther };
  std::string name;  // the file system's bytes (UTF-8 on Windows)
  Kind kind = kOther;
};

// Every name in the folder at `path` but "." and "..", in the order the system gives them; also
// names that are not UTF-8. Failed when the folder cannot be opened or read.
Status ListFolder(const std::string& path, std::vector<FolderEntry>& entries);

// Whether `path` names a folder, following links.
bool IsFolder(const std::string& path);

// Which file a path leads to, the same for every name of one file; none when it cannot be told.
struct FileIdentity {
  std::uint64_t device = 0;
  std::uint64_t number = 0;
  friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
  friend bool operator<(const FileIdentity& one, const FileIdentity& other) {
    return std::tie(one.device, one.number) < std::tie(other.device, other.number);
  }
};
std::optional<FileIdentity> IdentityOf(const std::string& path);
