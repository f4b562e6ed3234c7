#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The name of the results' temporary file, on every system: "Кордива-недописано-<8 hex
// digits>.tmp". Short, so that it never makes a path too long where the finished file's would
// fit, and saying what it is to whoever finds it left behind.
std::string TemporaryName(std::uint32_t number);
bool IsTemporaryName(std::string_view name);
