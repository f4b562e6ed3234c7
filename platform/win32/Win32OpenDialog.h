#pragma once

#include <string>

// The system's open dialog (GetOpenFileNameW), modal, with the program's icon: only an existing
// file can be chosen, and the current folder stays as it was. The chosen path in UTF-8, or ""
// on Cancel or Escape.
std::string ChooseExistingFile(const std::wstring& title);
