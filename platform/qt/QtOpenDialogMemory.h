#pragma once

#include <QByteArray>
#include <QSettings>

// The open dialog's memory between runs, in the user's settings (on Linux
// ~/.config/kordiva/kordiva.conf). Folders are the file system's bytes, kept as they are, so a
// folder whose name is not UTF-8 is remembered too.
class QtOpenDialogMemory {
 public:
  QtOpenDialogMemory();

  // The folder of the last file chosen, if it is still a folder; otherwise empty.
  QByteArray StartFolder() const;
  // Remembers the folder of `chosenFile` (an absolute path) for the next run.
  void RememberFolderOf(const QByteArray& chosenFile);

 private:
  QSettings settings_;
};
