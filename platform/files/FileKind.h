#pragma once

#include "platform/files/Status.h"

// What a name stands for, as far as reading it or replacing it goes.
enum class FileKind { kRegular, kFolder, kOther };

// Whether a file of this kind can serve as the input or be replaced by the results: failed unless
// it is a regular file. The input is read to its end twice: a folder cannot be read, a pipe may
// never open and a device may never end. Writing the results in place of a device, a pipe or a
// socket would destroy what the name stands for.
Status CheckFileKind(FileKind kind);
