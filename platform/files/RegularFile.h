#pragma once

#include <string>

#include "platform/files/Status.h"

// Whether a path can serve as the input: failed, with the system's words where it has them,
// unless it names a regular file. The input is read to its end twice, so it must be a regular
// file: a folder cannot be read, a pipe may never open and a device may never end.
Status CheckRegularFile(const std::string& path);
