#pragma once

#include <sys/types.h>

#include "platform/files/Status.h"

// Whether a file of this type can serve as the input or be replaced by the results: failed
// unless it is a regular file. The input is read to its end twice: a folder cannot be read, a
// pipe may never open and a device may never end. Writing the results in place of a device, a
// pipe or a socket would destroy what the name stands for.
Status CheckRegularFile(mode_t mode);
