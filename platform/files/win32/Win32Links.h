#pragma once

#include <windows.h>

#include <string>

#include "platform/files/Status.h"
#include "platform/files/win32/Win32Handle.h"

// Which links are followed on the way to the results on Windows: those on the way to the
// results' folder, as the system follows them; none at the results name itself. A symbolic link
// or junction there could lead anywhere, a folder elsewhere among them, and Windows gives no
// owner rule by which to tell one that someone else planted, so the name is refused.

// What the results' name itself holds, open for its attributes only, not followed through a link
// at its end; not open when nothing has the name (GetLastError tells why).
Win32Handle OpenTheNameItself(const std::wstring& path);

// Failed (kLinkAtTheNameReason) when the attributes of what the name itself holds are those of a
// link or junction.
Status CheckNoLinkAtTheName(DWORD attributes);
