#pragma once

#include <QString>
#include <string>
#include <vector>

// CommonDialog1: a modal open dialog with the given title, accepting only the name of a file that
// exists; no filter, default extension or preset name. It is the desktop's own dialog where
// SessionOpenDialogKind() says so, otherwise Qt's own, fitted by FitOwnOpenDialog. It starts in
// the folder of the file last chosen, in this run or an earlier one, while that folder exists.
// Returns the chosen path as the file system's bytes, or "" when the user cancels.
std::string ChooseExistingFile(const QString& title);
// The same dialog letting the user choose several files at once (Ctrl, Shift): the chosen paths,
// none on cancel. The next start opens in the folder of the first.
std::vector<std::string> ChooseExistingFiles(const QString& title);
