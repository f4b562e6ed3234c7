#include "platform/files/RegularFile.h"

#include <sys/stat.h>

#include <cerrno>

Status CheckRegularFile(mode_t mode) {
  if (S_ISDIR(mode)) return Status::FromErrorNumber(EISDIR);
  if (!S_ISREG(mode)) return Status::Failed("это не обычный файл, а устройство или канал");
  return Status::Done();
}
