#pragma once

#include <QString>
#include <string>

// CommonDialog1: Qt's own modal open dialog with the given title, accepting only the name of a
// file that exists; no filter, default extension or preset name. Returns the chosen path as the
// file system's bytes, or "" when the user cancels.
std::string ChooseExistingFile(const QString& title);
