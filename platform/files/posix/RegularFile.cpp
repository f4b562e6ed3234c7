#include "platform/files/posix/RegularFile.h"

#include <sys/stat.h>

#include "platform/files/FileKind.h"

Status CheckRegularFile(mode_t mode) {
  if (S_ISDIR(mode)) return CheckFileKind(FileKind::kFolder);
  return CheckFileKind(S_ISREG(mode) ? FileKind::kRegular : FileKind::kOther);
}
