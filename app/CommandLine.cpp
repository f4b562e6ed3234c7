/*
 * Reads the command line into a CommandLine and answers the requests that need no run.
 * ParseCommandLine walks the arguments once, and EncodingChoiceNamed maps an --encoding value
 * through kEncodingNames. AnswerWithoutRun turns help, version or a wrong-usage problem into text
 * and an exit status. The language of every message is a flag passed in by the caller, decided by
 * RussianMessagesFromEnvironment from the locale variables or the system's language. The build
 * must define KORDIVA_VERSION, or compiling stops here.
 */
#include "app/CommandLine.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#ifndef KORDIVA_VERSION
#error "KORDIVA_VERSION, the project's version, comes from CMake"
#endif

namespace {

constexpr std::string_view kProgram = "kordiva";
// Both the bare option and its "=" form are matched against this name.
constexpr std::string_view kEncodingOption = "--encoding";

struct EncodingName {
  std::string_view name;
  EncodingChoice choice;
};

// Names are looked up after ASCII capitals are lowered, so each is written in lower case. "auto"
// alone maps to kAsFound. utf-16 is stored as kUtf16Le, and the reader takes the actual byte order
// from the file's start.
constexpr std::array<EncodingName, 9> kEncodingNames = {{
    {"cp866", {EncodingChoice::kGiven, TextEncoding::kDos}},
    {"koi8-r", {EncodingChoice::kGiven, TextEncoding::kKoi8r}},
    {"koi8r", {EncodingChoice::kGiven, TextEncoding::kKoi8r}},
    {"cp1251", {EncodingChoice::kGiven, TextEncoding::kWindows1251}},
    {"windows-1251", {EncodingChoice::kGiven, TextEncoding::kWindows1251}},
    {"utf-8", {EncodingChoice::kGiven, TextEncoding::kUtf8}},
    {"utf8", {EncodingChoice::kGiven, TextEncoding::kUtf8}},
    {"utf-16", {EncodingChoice::kGiven, TextEncoding::kUtf16Le}},
    {"auto", {EncodingChoice::kAsFound, TextEncoding::kDos}},
}};

// A wrong-usage result sets only request and problem; files, noWindow and encoding keep their
// defaults.
CommandLine WrongUsage(std::string problem) {
  CommandLine commandLine;
  commandLine.request = CommandLine::kWrongUsage;
  commandLine.problem = std::move(problem);
  return commandLine;
}

std::string Quoted(std::string_view text, bool russian) {
  // Russian messages quote with guillemets and English ones with apostrophes, so "-x" becomes «-x»
  // or '-x'.
  std::string quoted(russian ? "«" : "'");
  quoted.append(text).append(russian ? "»" : "'");
  return quoted;
}

// Returned unchanged by HelpText, with the LF line ends CommandLineAnswer expects.
constexpr std::string_view kHelpRussian =
    "Использование: kordiva [--no-window] [--encoding=КОДИР.] [ФАЙЛ|ПАПКА]...\n"
    "\n"
    "Кордива читает русский текст, считает его слова по длинам и записывает отчёт и\n"
    "список разных слов в файл рядом с ним, ФАЙЛ.Кордива (в кодировке Windows-1251).\n"
    "Отчёт показывается на экране. Текст может быть в кодировке DOS (CP866), KOI8-R,\n"
    "Windows-1251, UTF-8 или UTF-16; результаты от кодировки не зависят. Если текст\n"
    "похож не на DOS, программа спрашивает, читать ли его в найденной кодировке\n"
    "(Enter), как DOS или выбрать другой файл (Esc).\n"
    "\n"
    "С ФАЙЛОМ программа сразу обрабатывает его; без него предлагает выбрать файл.\n"
    "\n"
    "Несколько файлов или ПАПКА (все файлы в ней и во вложенных папках, кроме\n"
    "скрытых, файлов .Кордива и не текстов) обрабатываются по очереди: у каждого\n"
    "свой ФАЙЛ.Кордива, а в конце одна сводка по всем файлам вместе. Итоги всех\n"
    "файлов папки записываются в ПАПКА.Кордива рядом с ней. Закрытие окна или\n"
    "Ctrl+C останавливают работу после текущего файла.\n"
    "\n"
    "Параметры:\n"
    "  -h, --help     показать эту справку и выйти\n"
    "      --no-window\n"
    "                 без окна: по строке на файл и итоги в stdout, сообщения\n"
    "                 в stderr\n"
    "      --version  показать версию и выйти\n"
    "      --encoding=КОДИРОВКА\n"
    "                 читать текст в этой кодировке, не спрашивая: cp866, koi8-r,\n"
    "                 cp1251, utf-8, utf-16 (порядок байтов по метке BOM) или auto\n"
    "                 (в той, что найдена в начале файла)\n"
    "  --             дальше только ФАЙЛ, даже если его имя начинается с «-»\n"
    "\n"
    "Код завершения:\n"
    "  0        результаты записаны (для нескольких файлов: все)\n"
    "  1        отчёт показан, но файл результатов не записан; для нескольких\n"
    "           файлов: хоть один не обработан или работа остановлена\n"
    "  2        работа прекращена до результатов (файл не прочитан),\n"
    "           неверный параметр или нет графического экрана\n"
    "  3        не хватило памяти, результаты не записаны\n"
    "  128+n    программа завершена сигналом n (130: --no-window остановлена\n"
    "           по Ctrl+C)\n";

constexpr std::string_view kHelpEnglish =
    "Usage: kordiva [--no-window] [--encoding=ENC] [FILE|FOLDER]...\n"
    "\n"
    "Kordiva reads a Russian text, counts its words by length and writes the report\n"
    "and the list of distinct words into a file beside it, FILE.Кордива (in\n"
    "Windows-1251). The report is shown on the screen. The text may be in the DOS\n"
    "Cyrillic code page (CP866), KOI8-R, Windows-1251, UTF-8 or UTF-16; the results\n"
    "do not depend on it. A text that does not look like DOS text is asked about\n"
    "first: read it in the encoding found (Return), as DOS text, or choose another\n"
    "file (Escape).\n"
    "\n"
    "Given FILE, the program works on it at once; without it, it asks for a file.\n"
    "\n"
    "Several files, or a FOLDER (every file in it and its subfolders but hidden ones,\n"
    ".Кордива files and files that are not text), are worked on one after another:\n"
    "each gets its own FILE.Кордива, and one summary tells all of them together at\n"
    "the end. The statistics of all of a folder's files go to FOLDER.Кордива beside\n"
    "it. Closing the window or Ctrl+C stops after the file at hand.\n"
    "\n"
    "Options:\n"
    "  -h, --help     show this help and exit\n"
    "      --no-window\n"
    "                 no window: a line per file and the totals on stdout, messages\n"
    "                 on stderr\n"
    "      --version  show the version and exit\n"
    "      --encoding=ENC\n"
    "                 read the text in ENC without asking: cp866, koi8-r, cp1251,\n"
    "                 utf-8, utf-16 (byte order by its mark) or auto (the one\n"
    "                 found at the start of the file)\n"
    "  --             only FILE follows, even if its name begins with '-'\n"
    "\n"
    "Exit status:\n"
    "  0        the results file was written (of several files: every one)\n"
    "  1        the report was shown, but the results file could not be written; of\n"
    "           several files: one at least failed, or the run was stopped\n"
    "  2        the run stopped before the results (the file could not be read),\n"
    "           a wrong option, or no display to show the window on\n"
    "  3        memory ran out; no results were written\n"
    "  128+n    ended by signal n (130: --no-window stopped by Ctrl+C)\n";

// The first of the locale's variables that is set and not empty, the one that chooses the
// messages' language; null when none is.
const char* DecidingLocaleVariable(const char* lcAll, const char* lcMessages, const char* lang) {
  // With LC_ALL="" and LC_MESSAGES unset, LANG="ru_RU.UTF-8" is the deciding value.
  for (const char* value : {lcAll, lcMessages, lang}) {
    if (value != nullptr && *value != '\0') return value;
  }
  return nullptr;
}

}  // namespace

bool IsOption(std::string_view argument) {
  // A lone "-" is one character long, so it is a file name, not an option.
  return argument.size() > 1 && argument.front() == '-';
}

CommandLine ParseCommandLine(const std::vector<std::string>& arguments, bool russian) {
  CommandLine commandLine;
  std::vector<std::string> files;
  // Turned off by the first "--"; a second "--" after it is then taken as a file name.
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
    } else if (options && argument.starts_with(std::string(kEncodingOption) + "=")) {
      // The value after "=" may be empty; "--encoding=" then fails in EncodingChoiceNamed as an
      // unknown encoding.
      const std::string_view name = std::string_view(argument).substr(kEncodingOption.size() + 1);
      const std::optional<EncodingChoice> choice = EncodingChoiceNamed(name);
      // Stops at the first unknown encoding and names it in the message's language.
      if (!choice) return WrongUsage(UnknownEncodingProblem(name, russian));
      // A later --encoding= overwrites an earlier one.
      commandLine.encoding = *choice;
    } else if (options && argument == "--no-window") {
      commandLine.noWindow = true;
    } else if (options && argument == kEncodingOption) {
      return WrongUsage(russian ? "параметру --encoding нужно значение: --encoding=КОДИРОВКА"
                                : "option '--encoding' needs a value: --encoding=ENC");
    } else if (options && IsOption(argument)) {
      std::string problem(russian ? "неизвестный параметр " : "unknown option ");
      return WrongUsage(problem.append(Quoted(argument, russian)));
    } else if (argument.empty()) {
      return WrongUsage(russian ? "пустое имя файла" : "empty file name");
    } else {
      files.push_back(argument);
    }
  }
  // Tested only after all arguments are read, so --no-window may come after the files.
  if (commandLine.noWindow && files.empty()) {
    return WrongUsage(russian ? "с --no-window нужно задать файл или папку"
                              : "option '--no-window' needs a FILE or FOLDER");
  }
  commandLine.files = std::move(files);
  return commandLine;
}

std::optional<EncodingChoice> EncodingChoiceNamed(std::string_view name) {
  std::string lower(name);
  // Only ASCII capitals are lowered and other bytes are compared as they are, so "UTF-8" matches
  // but a non-ASCII spelling never does.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  });
  for (const EncodingName& known : kEncodingNames) {
    if (known.name == lower) return known.choice;
  }
  return std::nullopt;
}

std::string UnknownEncodingProblem(std::string_view name, bool russian) {
  std::string problem(russian ? "неизвестная кодировка " : "unknown encoding ");
  problem.append(Quoted(name, russian));
  return problem.append(russian ? ": можно cp866, koi8-r, cp1251, utf-8, utf-16 или auto"
                                : ": cp866, koi8-r, cp1251, utf-8, utf-16 or auto");
}

bool RussianMessages(const char* lcAll, const char* lcMessages, const char* lang) {
  const char* deciding = DecidingLocaleVariable(lcAll, lcMessages, lang);
  // Only the deciding variable counts: LC_ALL="C" with LANG="ru_RU" gives English.
  return deciding != nullptr && std::string_view(deciding).starts_with("ru");
}

bool RussianMessagesFromEnvironment(bool systemLanguageIsRussian) {
  const char* lcAll = std::getenv("LC_ALL");
  const char* lcMessages = std::getenv("LC_MESSAGES");
  const char* lang = std::getenv("LANG");
  // The system's language is used only when no variable is set and non-empty; otherwise
  // RussianMessages repeats the same search.
  if (DecidingLocaleVariable(lcAll, lcMessages, lang) == nullptr) return systemLanguageIsRussian;
  return RussianMessages(lcAll, lcMessages, lang);
}

std::optional<CommandLineAnswer> AnswerWithoutRun(const CommandLine& commandLine, bool russian) {
  switch (commandLine.request) {
    case CommandLine::kHelp:
      // Help and version go to standard output with status 0.
      return CommandLineAnswer{HelpText(russian), false, 0};
    case CommandLine::kVersion:
      return CommandLineAnswer{VersionText() + "\n", false, 0};
    case CommandLine::kWrongUsage: {
      // The problem is prefixed by the program's name and followed by a hint to --help; it goes to
      // the error output with kWrongUsageStatus.
      std::string text = std::string(kProgram) + ": " + commandLine.problem + "\n";
      text +=
          russian ? "Справка: kordiva --help\n" : "Try 'kordiva --help' for more information.\n";
      return CommandLineAnswer{text, true, kWrongUsageStatus};
    }
    case CommandLine::kRun:
      // kRun has no answer: the program is to go on.
      break;
  }
  return std::nullopt;
}

std::string VersionText() {
  // The macro is joined after a space, giving the "kordiva" name followed by the version.
  return std::string(kProgram) + " " + KORDIVA_VERSION;
}

std::string HelpText(bool russian) {
  return std::string(russian ? kHelpRussian : kHelpEnglish);
}
