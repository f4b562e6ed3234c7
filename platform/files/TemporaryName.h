#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The name of the results' temporary file: "Кордива-недописано-<8 hex digits>.tmp" when a copy
// on Linux writes it, "Кордива-недописано-Windows-<8 hex digits>.tmp" when a copy on Windows
// does. Short, so that it never makes a path too long where the finished file's would fit, and
// saying what it is to whoever finds it left behind. The two are told apart because neither
// system sees whether a copy on the other still writes its file (a lock taken on Linux is not
// seen by Windows programs, nor a Windows program's hold by Linux), so each clears away only its
// own leftovers, also in a folder both share.
enum class WrittenOn { kLinux, kWindows };

#ifdef _WIN32
inline constexpr WrittenOn kThisSystem = WrittenOn::kWindows;
#else
inline constexpr WrittenOn kThisSystem = WrittenOn::kLinux;
#endif

std::string TemporaryName(std::uint32_t number, WrittenOn system = kThisSystem);
bool IsTemporaryName(std::string_view name, WrittenOn system = kThisSystem);
