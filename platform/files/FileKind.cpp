#include "platform/files/FileKind.h"

#include <cerrno>

Status CheckFileKind(FileKind kind) {
  switch (kind) {
    case FileKind::kRegular:
      return Status::Done();
    case FileKind::kFolder:
      return Status::FromErrorNumber(EISDIR);
    case FileKind::kOther:
      break;
  }
  return Status::Failed("это не обычный файл, а устройство или канал");
}
