#include "platform/files/posix/FileDescriptor.h"

#include <unistd.h>

#include <cerrno>

int FileDescriptor::Close() {
  if (descriptor_ < 0) return 0;
  const int closed = ::close(std::exchange(descriptor_, -1));
  return closed == 0 ? 0 : errno;
}
