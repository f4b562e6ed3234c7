#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/files/Status.h"

// The name of the results' temporary file: "Кордива-недописано-<8 hex digits>.tmp" when a copy
// on Linux writes it, "Кордива-недописано-Windows-<8 hex digits>.tmp" when a copy on Windows
// does. Short, so that it never makes a path too long where the finished file's would fit, and
// saying what it is to whoever finds it left behind. The two are told apart because neither
// system sees whether a copy on the other still writes its file (a lock taken on Linux is not
// seen by Windows programs, nor a Windows program's hold by Linux), so each clears away only its
// own leftovers, also in a folder both share.
enum class WrittenOn { kLinux, kWindows };

std::string TemporaryName(std::uint32_t number, WrittenOn system);
bool IsTemporaryName(std::string_view name, WrittenOn system);

// Creates the file under `name`, as the system does: how that went, or nothing when a file of
// that name exists already.
using CreateNamed = std::function<std::optional<Status>(const std::string& name)>;

// How the temporary file gets its name on every system: `create` is handed one fresh name after
// another, each from a number that another process or an earlier attempt is unlikely to have
// used, until it creates the file or fails for another reason than the name being taken. After
// kNameAttempts names taken it fails with "File exists". `process` is the running process's
// number, which keeps two copies that start at once apart.
inline constexpr int kNameAttempts = 100;
Status CreateUnderFreshName(WrittenOn system, std::uint64_t process, const CreateNamed& create);
