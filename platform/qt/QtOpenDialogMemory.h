#pragma once

#include <QByteArray>
#include <string>

// The open dialog's memory between runs: the folder of the file chosen last, in the user's
// settings file, $XDG_CONFIG_HOME/kordiva/kordiva.conf (~/.config/kordiva/kordiva.conf by
// default). Folders are the file system's bytes, kept as they are, so a folder whose name is not
// UTF-8 is remembered too.
//
// The settings never hold the program up. Only a regular file is read, as the input is, and it is
// replaced whole, as the results are; no lock is taken: two copies saving at once leave one
// copy's folder or the other's. A pipe, a device or a folder at the settings' name (or a link
// to one) is neither opened nor touched: the folder is then not remembered, and one line on
// stderr tells why.
class QtOpenDialogMemory {
 public:
  QtOpenDialogMemory();

  // The folder of the last file chosen, if it is still a folder; otherwise empty.
  QByteArray StartFolder();
  // Remembers the folder of `chosenFile` (an absolute path) for the next run.
  void RememberFolderOf(const QByteArray& chosenFile);

 private:
  // Tells, once, that the settings cannot be used, and why.
  void Tell(const std::string& reason);

  std::string file_;
  bool told_ = false;
};
