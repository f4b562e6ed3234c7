#pragma once

#include <string>
#include <string_view>

// A file path as the screen shows it: Windows-1251 text. Paths are the file system's bytes, as
// the files were named: nearly always UTF-8, but names unpacked from DOS archives are in CP866
// bytes. A path that is valid UTF-8 is read as UTF-8. In any other, a byte pair that is the UTF-8
// of a Cyrillic letter stays that letter (as in the results suffix), ASCII stays ASCII, a CP866
// letter becomes that letter, and any other byte shows as '?'.
std::string PathText(std::string_view path);
