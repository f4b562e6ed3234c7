#include "platform/files/RegularFile.h"

#include <sys/stat.h>

#include <cerrno>

Status CheckRegularFile(const std::string& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) return Status::FromErrorNumber(errno);
  if (S_ISDIR(status.st_mode)) return Status::FromErrorNumber(EISDIR);
  if (!S_ISREG(status.st_mode))
    return Status::Failed("это не обычный файл, а устройство или канал");
  return Status::Done();
}
