#pragma once

#include "platform/files/posix/FileDescriptor.h"

// The temporary files of the results, and those that killed runs left behind. A run holds a lock
// on its temporary file while it exists; a file of that name that nobody holds is a leftover of a
// run that was killed (SIGKILL, a power cut) and may go.

// Held while a temporary file is created and locked, so that no other run takes it for a
// leftover in between. When no other run is creating one in the folder, it first removes every
// leftover there. A folder that cannot be read is not held, and keeps its leftovers.
class TemporaryFilesHeld {
 public:
  // `folder` is the folder the temporary file goes in, open for finding names.
  explicit TemporaryFilesHeld(int folder);

 private:
  FileDescriptor folder_;
};
