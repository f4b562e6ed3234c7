#pragma once

#include <windows.h>

// The program's icon, the resource named KORDIVA in the program (windows/kordiva.rc), in the
// sizes the system asks for at the window's DPI.

// Gives the window the icon for its title bar and for the taskbar.
void SetProgramIcon(HWND window);

// While one lives, every window this thread activates that has no icon of its own gets the
// program's: the system's open dialog among them.
class ProgramIconOnNewWindows {
 public:
  ProgramIconOnNewWindows();
  ~ProgramIconOnNewWindows();
  ProgramIconOnNewWindows(const ProgramIconOnNewWindows&) = delete;
  ProgramIconOnNewWindows& operator=(const ProgramIconOnNewWindows&) = delete;

 private:
  HHOOK hook_;
};
