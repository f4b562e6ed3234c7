#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/EncodingChoice.h"
#include "app/ExitStatus.h"

// The program's command line, `kordiva [--no-window] [--encoding=ENC] [FILE|FOLDER]...`: read
// before anything of the screen starts, so that --help and --version answer without a display.
// Arguments are the file system's bytes (UTF-8 on Windows, converted from the wide command line).
struct CommandLine {
  enum Request {
    // Run: on `files` (files and folders; more than one, or a folder, is a batch), or, without
    // them, choose in the open dialog.
    kRun,
    kHelp,
    kVersion,
    // An unknown option, an empty name, or --no-window without FILE; `problem` tells which.
    kWrongUsage,
  };
  Request request = kRun;
  std::vector<std::string> files;
  // --no-window: no window, no box, no display; the summary on stdout, messages on stderr.
  bool noWindow = false;
  // From --encoding=ENC; without it, the user is asked about text that is not DOS.
  EncodingChoice encoding;
  // For kWrongUsage: what is wrong, in the language of the messages (see RussianMessages).
  std::string problem;
};

// Whether an argument before "--" is an option: it begins with '-' and is not "-" itself, the
// name a file may have.
bool IsOption(std::string_view argument);

// The arguments after the program's name, read left to right: --help (-h) and --version answer
// at once; --encoding=ENC chooses the encoding (the last one given counts); "--" ends the
// options, so that every later argument is FILE; any other argument starting with '-' (but "-"
// itself) before it is an unknown option; --no-window needs a FILE.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments, bool russian);

// The choice ENC of --encoding=ENC names: cp866, koi8-r, cp1251, utf-8 and utf-16 give that
// encoding, auto reads a text in the one the check finds, without asking; windows-1251, koi8r
// and utf8 are taken too, and any of them in capitals. None for any other name.
std::optional<EncodingChoice> EncodingChoiceNamed(std::string_view name);
// How a wrong ENC is told, in the language of the messages.
std::string UnknownEncodingProblem(std::string_view name, bool russian);

// Whether the messages of the command line are Russian: the first of LC_ALL, LC_MESSAGES and
// LANG that is set and not empty (null: not set) begins with "ru".
bool RussianMessages(const char* lcAll, const char* lcMessages, const char* lang);
// Whether this process's messages are Russian, the one decision for both programs: by the
// locale's variables where one is set (always on Linux; under Wine or from a POSIX shell on
// Windows), else by the language of the system's user interface, which Windows tells.
bool RussianMessagesFromEnvironment(bool systemLanguageIsRussian = false);

// What the program answers instead of running: text for stdout or stderr, and its exit status.
struct CommandLineAnswer {
  std::string text;  // UTF-8, LF line ends
  bool toErrorOutput = false;
  int status = 0;
};

// The answer to --help, --version or a wrong command line; none when the program is to run.
std::optional<CommandLineAnswer> AnswerWithoutRun(const CommandLine& commandLine, bool russian);

// "kordiva 1.0.0": the project's version, from CMake.
std::string VersionText();
std::string HelpText(bool russian);
