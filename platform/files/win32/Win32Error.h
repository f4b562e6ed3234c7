#pragma once

#include "platform/files/Status.h"

// The words for a Win32 error code (GetLastError): where a POSIX error number means the same,
// the text the program gives for it on Linux, so that a fault reads the same on both systems;
// otherwise the system's own message, in the user's language.
Status StatusFromWin32Error(unsigned long code);
