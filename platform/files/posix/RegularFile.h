#pragma once

#include <sys/types.h>

#include "platform/files/Status.h"

// CheckFileKind (FileKind.h) for a POSIX file mode.
Status CheckRegularFile(mode_t mode);
