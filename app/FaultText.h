#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

// What the user is told when a file operation fails, the one way the program tells it: what
// failed, the file as the user named it, the system's reason, and what happens now. Windows-1251
// text with CR LF line breaks, for a message box.
std::string FaultText(std::string_view what, const std::string& path, const std::string& reason,
                      std::string_view outcome);

// The outcomes told after a fault.
inline constexpr std::string_view kChooseAnother = "Выберите другой файл.";
inline constexpr std::string_view kStopped = "Работа прекращена, результаты не записаны.";
inline constexpr std::string_view kReportFollows =
    "Результаты не сохранены, отчёт будет показан на экране.";

// The question before a file that looks like text in another encoding than DOS (named as
// TextEncodingName names it) is read, and its answers, in order: read it in that encoding (the
// default), read it as DOS text anyway, choose another file.
std::string NotDosText(const std::string& path, std::string_view encoding);
std::vector<std::string> NotDosAnswers(std::string_view encoding);
enum NotDosAnswer : std::size_t { kReadAsFound, kReadAsDos, kChooseAnotherFile };

// The message when memory ran out while the file at `path` was worked on.
std::string LackOfMemoryText(const std::string& path);

// The same message in UTF-8, written to `out` without taking any memory: for where memory ran
// out before the screen could show anything, or even for the message. The path is shown as its
// bytes; an empty one is left out.
void WriteOutOfMemoryText(std::FILE* out, const char* path);
