#pragma once

#include <string>
#include <string_view>

// UTF-16 exists only at the Win32 calls: paths are UTF-8 everywhere else.

std::wstring WideFromUtf8(std::string_view utf8);
std::string Utf8FromWide(std::wstring_view wide);

// The path as the wide Win32 calls take it at any length: made absolute against the current
// folder, with backslashes, and marked with the \\?\ prefix (\\?\UNC\ for a network share), so
// that no MAX_PATH limit applies.
std::wstring LongPath(const std::string& utf8Path);
