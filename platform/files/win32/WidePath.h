#pragma once

#include <string>
#include <string_view>

// UTF-16 exists only at the Win32 calls: paths are UTF-8 everywhere else.

std::wstring WideFromUtf8(std::string_view utf8);
std::string Utf8FromWide(std::wstring_view wide);

// The absolute form of a path, as Windows resolves it: "." and ".." taken out, / as \, the dots
// and spaces that end a name dropped, and a device's name (CON, NUL, nul.txt, ...) in any folder
// made the device's own path (\\.\NUL).
std::wstring FullPath(const std::wstring& path);

// The path as the wide Win32 calls take it at any length: made absolute against the current
// folder, with backslashes, and marked with the \\?\ prefix (\\?\UNC\ for a network share), so
// that no MAX_PATH limit applies. A device's path (\\.\) stays as it is.
std::wstring LongPath(const std::string& utf8Path);
