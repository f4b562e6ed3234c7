#pragma once

#include <windows.h>

#include "platform/files/FileKind.h"

// What the file open on `handle` is: a file on a disk, a folder, or anything else (a device, a
// console, a pipe). kOther also when the system cannot tell.
FileKind FileKindOf(HANDLE handle);
