#pragma once

#include <string>
#include <vector>

// The system's open dialog (GetOpenFileNameW), modal, with the program's icon: only an existing
// file can be chosen, and the current folder stays as it was. It starts where
// Win32OpenDialogMemory says, lists every file but the program's results files (named like their
// input with ".Кордива" appended), as the Linux dialog does, and its type list says "Все файлы
// (*.*)". The chosen path in UTF-8, or "" on Cancel or Escape.
std::string ChooseExistingFile(const std::wstring& title);
// The same dialog letting the user choose several files at once (Ctrl, Shift): the chosen paths
// in UTF-8, none on Cancel. The next start opens in their folder.
std::vector<std::string> ChooseExistingFiles(const std::wstring& title);
