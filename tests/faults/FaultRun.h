#pragma once

#include <sys/types.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/headless/ScriptedScreen.h"
#include "tests/support/TempDir.h"

// A whole run of the program for the fault tests, and what it left on screen, in UTF-8.
struct FaultRun {
  std::int64_t stage = 0;
  // The program's exit status.
  int exitStatus = -1;
  bool ended = false;
  bool visibleAtEnd = false;
  std::size_t dialogs = 0;
  // Message box texts in order; the first is the notice.
  std::vector<std::string> messages;
  std::vector<std::string> titles;
};

// Runs the program with these open-dialog answers; `prepare` may set up the screen further,
// for instance with actions at given titles.
FaultRun RunProgram(std::deque<std::string> answers,
                    const std::function<void(ScriptedScreen&)>& prepare = {});

// The same run made by another user: in a child process that takes the user's and the group's ids
// and no other groups, as `setpriv --clear-groups` does; for faults that only a user who is not
// root meets. Needs root. Only the exit status and the messages come back; the exit status is
// -1 where the child could not become that user or did not end by itself.
FaultRun RunProgramAs(uid_t user, gid_t group, std::deque<std::string> answers);

// The window title of a stage, as the screen receives it (Windows-1251).
std::string StageTitle(const std::string& stageUtf8);

// The system's reason for an error number, as the program gives it.
std::string Reason(int errorNumber);

// The messages the program gives for failed file operations, with the system's reason for an
// error number or with the program's own reason.
std::string OpenFailedText(const std::string& path, int errorNumber);
std::string ReadFailedText(const std::string& path, int errorNumber);
std::string ReopenFailedText(const std::string& path, int errorNumber);
std::string ReopenFailedText(const std::string& path, const std::string& reason);
std::string WriteFailedText(const std::string& resultsPath, int errorNumber);
std::string WriteFailedText(const std::string& resultsPath, const std::string& reason);
// The message when memory ran out while the input was worked on.
std::string OutOfMemoryText(const std::string& path);

// The program's own reasons.
inline const std::string kNotARegularFile = "это не обычный файл, а устройство или канал";
inline const std::string kTheInputItself = "это тот же файл, что и исходный";
inline const std::string kForeignLinkInASharedFolder =
    "это ссылка другого пользователя в общей папке";

// A DOS text of `count` words of seven letters, each a distinct entry of the word list (they
// differ in their first five letters), ten to a line.
std::string DistinctWords(std::size_t count);
