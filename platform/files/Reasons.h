#pragma once

#include <string_view>

// The program's own reasons why a file cannot be read or replaced, where the system has no words
// for the fault: each told after "Причина: " in the message that names the file. UTF-8.

// Anything but a regular file (CheckFileKind): a device, a pipe, a socket, a console.
inline constexpr std::string_view kNotARegularFileReason =
    "это не обычный файл, а устройство или канал";
// The results' name leads to the input itself, also under a second (hard) name.
inline constexpr std::string_view kTheInputItselfReason = "это тот же файл, что и исходный";
// On POSIX: a link at the results name, or on the way to its folder in a shared folder, that
// another user may have planted (posix/FollowLinks.h).
inline constexpr std::string_view kForeignLinkReason =
    "это ссылка другого пользователя в общей папке";
// On Windows: any symbolic link or junction at the results name (win32/Win32Links.h).
inline constexpr std::string_view kLinkAtTheNameReason =
    "это ссылка, а через ссылку результаты не записываются";
// On Windows: a name ending in dots or spaces, which Windows drops (win32/Win32NameCheck.h).
inline constexpr std::string_view kDroppedDotsOrSpacesReason =
    "в конце имени точка или пробел, а Windows их отбрасывает";
