#include "platform/RegularFile.h"

#include <sys/stat.h>

#include <cerrno>
#include <system_error>

std::string NotRegularFileReason(const std::string& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) {
    return std::error_code(errno, std::generic_category()).message();
  }
  if (S_ISDIR(status.st_mode)) return std::error_code(EISDIR, std::generic_category()).message();
  if (!S_ISREG(status.st_mode)) return "это не обычный файл, а устройство или канал";
  return {};
}
