// What Qt reads of a folder: only the names that are UTF-8.
//
// Qt takes file names as UTF-8 and leaves the others out of its open dialog (the note under its
// list counts them). Qt 6.8 (Debian 13) does worse: its folder listing ends at the first such
// name, so the dialog showed none of the names after it, in a folder of DOS names often none at
// all. The program therefore takes the place of the C library's readdir64, which Qt's listing
// calls, and passes on only the UTF-8 names: Qt then lists every name it can show, on every
// release. The program's own listings (the note's count, the leftovers of killed runs) read
// folders through readdir, which is left as it is, and see every name.
#include <dirent.h>
#include <dlfcn.h>

#include <cerrno>

#include "words/Utf8.h"

namespace {

using ReadFolderEntry = dirent64* (*)(DIR*);

// The C library's own readdir64, found once.
ReadFolderEntry SystemReadFolderEntry() {
  static const auto system = reinterpret_cast<ReadFolderEntry>(::dlsym(RTLD_NEXT, "readdir64"));
  return system;
}

}  // namespace

// Exported from the program (see CMakeLists.txt), so that the libraries it loads call this one.
// The C library's declaration names its parameter with a name reserved to the library.
// NOLINTNEXTLINE(readability-inconsistent-declaration-parameter-name)
extern "C" dirent64* readdir64(DIR* folder) {
  const ReadFolderEntry system = SystemReadFolderEntry();
  if (system == nullptr) {
    errno = ENOSYS;
    return nullptr;
  }
  dirent64* entry = nullptr;
  do {
    entry = system(folder);
  } while (entry != nullptr && !IsUtf8(entry->d_name));
  return entry;
}
