#include "app/CommandLine.h"

#include <cstdlib>

#ifndef KORDIVA_VERSION
#error "KORDIVA_VERSION, the project's version, comes from CMake"
#endif

namespace {

constexpr std::string_view kProgram = "kordiva";

CommandLine WrongUsage(std::string problem) {
  CommandLine commandLine;
  commandLine.request = CommandLine::kWrongUsage;
  commandLine.problem = std::move(problem);
  return commandLine;
}

std::string Quoted(std::string_view text, bool russian) {
  std::string quoted(russian ? "«" : "'");
  quoted.append(text).append(russian ? "»" : "'");
  return quoted;
}

constexpr std::string_view kHelpRussian =
    "Использование: kordiva [ФАЙЛ]\n"
    "\n"
    "Кордива читает русский текст в кодировке DOS (CP866), считает его слова по\n"
    "длинам и записывает отчёт и список разных слов в файл рядом с ним, ФАЙЛ.Кордива\n"
    "(в кодировке Windows-1251). Отчёт показывается на экране. Если текст похож на\n"
    "UTF-8 или Windows-1251, программа сначала спрашивает, читать ли его как DOS.\n"
    "\n"
    "С ФАЙЛОМ программа сразу обрабатывает его; без него предлагает выбрать файл.\n"
    "\n"
    "Параметры:\n"
    "  -h, --help     показать эту справку и выйти\n"
    "      --version  показать версию и выйти\n"
    "  --             дальше только ФАЙЛ, даже если его имя начинается с «-»\n"
    "\n"
    "Код завершения:\n"
    "  0        результаты записаны\n"
    "  1        отчёт показан, но файл результатов не записан\n"
    "  2        работа прекращена до результатов (файл не прочитан),\n"
    "           неверный параметр или нет графического экрана\n"
    "  3        не хватило памяти, результаты не записаны\n"
    "  128+n    программа завершена сигналом n\n";

constexpr std::string_view kHelpEnglish =
    "Usage: kordiva [FILE]\n"
    "\n"
    "Kordiva reads a Russian text in the DOS Cyrillic code page (CP866), counts its\n"
    "words by length and writes the report and the list of distinct words into a\n"
    "file beside it, FILE.Кордива (in Windows-1251). The report is shown on the\n"
    "screen. A text that looks like UTF-8 or Windows-1251 is asked about first:\n"
    "is it to be read as DOS text?\n"
    "\n"
    "Given FILE, the program works on it at once; without it, it asks for a file.\n"
    "\n"
    "Options:\n"
    "  -h, --help     show this help and exit\n"
    "      --version  show the version and exit\n"
    "  --             only FILE follows, even if its name begins with '-'\n"
    "\n"
    "Exit status:\n"
    "  0        the results file was written\n"
    "  1        the report was shown, but the results file could not be written\n"
    "  2        the run stopped before the results (the file could not be read),\n"
    "           a wrong option, or no display to show the window on\n"
    "  3        memory ran out; no results were written\n"
    "  128+n    ended by signal n\n";

}  // namespace

bool IsOption(std::string_view argument) {
  return argument.size() > 1 && argument.front() == '-';
}

CommandLine ParseCommandLine(const std::vector<std::string>& arguments, bool russian) {
  CommandLine commandLine;
  std::vector<std::string> files;
  bool options = true;
  for (const std::string& argument : arguments) {
    if (options && argument == "--") {
      options = false;
    } else if (options && (argument == "--help" || argument == "-h")) {
      commandLine.request = CommandLine::kHelp;
      return commandLine;
    } else if (options && argument == "--version") {
      commandLine.request = CommandLine::kVersion;
      return commandLine;
    } else if (options && IsOption(argument)) {
      std::string problem(russian ? "неизвестный параметр " : "unknown option ");
      return WrongUsage(problem.append(Quoted(argument, russian)));
    } else if (argument.empty()) {
      return WrongUsage(russian ? "пустое имя файла" : "empty file name");
    } else {
      files.push_back(argument);
    }
  }
  if (files.size() > 1) {
    return WrongUsage(russian ? "можно задать только один файл, а задано " +
                                    std::to_string(files.size())
                              : "only one FILE may be given, not " + std::to_string(files.size()));
  }
  if (!files.empty()) commandLine.file = files.front();
  return commandLine;
}

bool RussianMessages(const char* lcAll, const char* lcMessages, const char* lang) {
  for (const char* value : {lcAll, lcMessages, lang}) {
    if (value != nullptr && *value != '\0') return std::string_view(value).starts_with("ru");
  }
  return false;
}

bool RussianMessagesFromEnvironment() {
  return RussianMessages(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
}

std::optional<CommandLineAnswer> AnswerWithoutRun(const CommandLine& commandLine, bool russian) {
  switch (commandLine.request) {
    case CommandLine::kHelp:
      return CommandLineAnswer{HelpText(russian), false, 0};
    case CommandLine::kVersion:
      return CommandLineAnswer{VersionText() + "\n", false, 0};
    case CommandLine::kWrongUsage: {
      std::string text = std::string(kProgram) + ": " + commandLine.problem + "\n";
      text +=
          russian ? "Справка: kordiva --help\n" : "Try 'kordiva --help' for more information.\n";
      return CommandLineAnswer{text, true, kWrongUsageStatus};
    }
    case CommandLine::kRun:
      break;
  }
  return std::nullopt;
}

std::string VersionText() {
  return std::string(kProgram) + " " + KORDIVA_VERSION;
}

std::string HelpText(bool russian) {
  return std::string(russian ? kHelpRussian : kHelpEnglish);
}
