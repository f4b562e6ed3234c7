#include "platform/files/FileKind.h"

#include <cerrno>

#include "platform/files/Reasons.h"

Status CheckFileKind(FileKind kind) {
  switch (kind) {
    case FileKind::kRegular:
      return Status::Done();
    case FileKind::kFolder:
      return Status::FromErrorNumber(EISDIR);
    case FileKind::kOther:
      break;
  }
  return Status::Failed(kNotARegularFileReason);
}
