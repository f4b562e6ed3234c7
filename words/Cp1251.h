#pragma once

#include <string>
#include <string_view>

// Windows-1251, the program's working code page, and its way to and from Unicode.

// The Unicode character of a Windows-1251 byte; U+FFFD for the one byte the code page leaves
// undefined (0x98).
char32_t Cp1251ToUnicode(unsigned char byte);

// Windows-1251 bytes of a UTF-8 text; characters the code page lacks become '?'.
std::string Cp1251FromUtf8(std::string_view utf8);

// UTF-8 text of Windows-1251 bytes.
std::string Utf8FromCp1251(std::string_view cp1251);
