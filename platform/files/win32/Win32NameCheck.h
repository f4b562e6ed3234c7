#pragma once

#include <string>

#include "platform/files/Status.h"

// Whether Windows takes a path for the file it spells, checked before anything is opened by it.
// Refused: a name that Windows takes for one of its devices (CON, NUL, AUX, COM1, also with an
// extension, as nul.txt, in any folder), with the reason given for any device, even where a file
// of that name exists; and a name that ends in dots or spaces, which Windows drops, so that
// another file would be opened and results would be named after neither. A path marked \\?\ is
// taken as it is written, and a path to a device (\\.\) is checked once open, as a pipe is.
Status CheckNameAsSpelled(const std::string& utf8Path);
