/*
 * Tests ParseCommandLine, RussianMessages and AnswerWithoutRun together with HelpText and
 * VersionText. ParseCommandLine turns the argument list into a request, the files in the order
 * given, an encoding choice and a problem text in English or Russian. RussianMessages picks the
 * language of those texts from the locale variables. AnswerWithoutRun turns a parsed request that
 * needs no run into the text, the stream and the exit status to give. Each parse is checked as a
 * whole (request, files and problem together), so a case fails if any one of them differs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace {

// One row of the table: the arguments given, then the request, file list and problem text the
// parse must yield. An empty problem means there is none.
struct Case {
  std::vector<std::string> arguments;
  CommandLine::Request request;
  std::vector<std::string> files;
  std::string problem;  // in English
};

// The first help, version or unknown option decides the request, so "--help --bogus" is help while
// "--bogus --help" is wrong usage. When the request is not a run, the file list is empty even if
// names came before, as in "a.txt b.txt --help".
TEST(CommandLine, ArgumentsReadLeftToRight) {
  const Case cases[] = {
      {{}, CommandLine::kRun, {}, ""},
      {{"сказка.txt"}, CommandLine::kRun, {"сказка.txt"}, ""},
      {{"/home/u/Тексты для проверки/a b.txt"},
       CommandLine::kRun,
       {"/home/u/Тексты для проверки/a b.txt"},
       ""},
      // File names in DOS bytes are taken as they are.
      {{"\xE1\xAA\xA0\xA7\xAA\xA0.txt"}, CommandLine::kRun, {"\xE1\xAA\xA0\xA7\xAA\xA0.txt"}, ""},
      {{"--help"}, CommandLine::kHelp, {}, ""},
      {{"-h"}, CommandLine::kHelp, {}, ""},
      {{"--version"}, CommandLine::kVersion, {}, ""},
      // The first of them answers, whatever follows.
      {{"--version", "--help"}, CommandLine::kVersion, {}, ""},
      {{"a.txt", "b.txt", "--help"}, CommandLine::kHelp, {}, ""},
      {{"--help", "--bogus"}, CommandLine::kHelp, {}, ""},
      {{"--bogus", "--help"}, CommandLine::kWrongUsage, {}, "unknown option '--bogus'"},
      {{"-x"}, CommandLine::kWrongUsage, {}, "unknown option '-x'"},
      {{"--help=all"}, CommandLine::kWrongUsage, {}, "unknown option '--help=all'"},
      {{"--hel"}, CommandLine::kWrongUsage, {}, "unknown option '--hel'"},
      {{"-platform", "offscreen"}, CommandLine::kWrongUsage, {}, "unknown option '-platform'"},
      // Any number of files and folders, in the order given.
      {{"a.txt", "b.txt"}, CommandLine::kRun, {"a.txt", "b.txt"}, ""},
      {{"--no-window"},
       CommandLine::kWrongUsage,
       {},
       "option '--no-window' needs a FILE or FOLDER"},
      {{""}, CommandLine::kWrongUsage, {}, "empty file name"},
      // "--" ends the options: what follows is FILE, whatever it looks like.
      {{"--", "--help"}, CommandLine::kRun, {"--help"}, ""},
      {{"--", "-x.txt"}, CommandLine::kRun, {"-x.txt"}, ""},
      {{"--", "--"}, CommandLine::kRun, {"--"}, ""},
      {{"a.txt", "--"}, CommandLine::kRun, {"a.txt"}, ""},
      {{"--"}, CommandLine::kRun, {}, ""},
      {{"--", "a.txt", "--no-window"}, CommandLine::kRun, {"a.txt", "--no-window"}, ""},
      // "-" alone is a name, as with most programs.
      {{"-"}, CommandLine::kRun, {"-"}, ""},
  };
  // Each argument is traced in brackets, so an empty argument shows as "[]" and one with spaces
  // stays readable when a case fails.
  for (const Case& c : cases) {
    std::string shown;
    for (const auto& argument : c.arguments) shown += "[" + argument + "] ";
    SCOPED_TRACE(shown);
    // False asks for the English problem texts that the table holds.
    const CommandLine commandLine = ParseCommandLine(c.arguments, false);
    EXPECT_EQ(commandLine.request, c.request);
    EXPECT_EQ(commandLine.files, c.files);
    EXPECT_EQ(commandLine.problem, c.problem);
  }
}

// --encoding=ENC names the encoding in any case, or auto; the last one given counts.
TEST(CommandLine, EncodingChosenByName) {
  // A name as written after "--encoding=" and the choice it must give. The encoding is compared
  // only for kGiven.
  struct Named {
    std::string name;
    EncodingChoice::Way way;
    TextEncoding encoding;
  };
  // Names match in any case and with or without the hyphen, as "KOI8R" and "UTF8" show. "utf-16"
  // gives little-endian UTF-16.
  const Named names[] = {
      {"cp866", EncodingChoice::kGiven, TextEncoding::kDos},
      {"CP866", EncodingChoice::kGiven, TextEncoding::kDos},
      {"koi8-r", EncodingChoice::kGiven, TextEncoding::kKoi8r},
      {"KOI8R", EncodingChoice::kGiven, TextEncoding::kKoi8r},
      {"cp1251", EncodingChoice::kGiven, TextEncoding::kWindows1251},
      {"Windows-1251", EncodingChoice::kGiven, TextEncoding::kWindows1251},
      {"utf-8", EncodingChoice::kGiven, TextEncoding::kUtf8},
      {"UTF8", EncodingChoice::kGiven, TextEncoding::kUtf8},
      {"utf-16", EncodingChoice::kGiven, TextEncoding::kUtf16Le},
      {"Auto", EncodingChoice::kAsFound, TextEncoding::kDos},
  };
  for (const Named& n : names) {
    SCOPED_TRACE(n.name);
    const CommandLine commandLine = ParseCommandLine({"--encoding=" + n.name, "a.txt"}, false);
    EXPECT_EQ(commandLine.request, CommandLine::kRun);
    EXPECT_EQ(commandLine.files, std::vector<std::string>{"a.txt"});
    EXPECT_EQ(commandLine.encoding.way, n.way);
    if (n.way == EncodingChoice::kGiven) {
      EXPECT_EQ(commandLine.encoding.given, n.encoding);
    }
  }
  // Without --encoding the choice is to ask.
  EXPECT_EQ(ParseCommandLine({"a.txt"}, false).encoding.way, EncodingChoice::kAsk);
  // Each --encoding replaces the one before, so auto followed by koi8-r leaves koi8-r as given.
  const CommandLine last = ParseCommandLine({"--encoding=auto", "--encoding=koi8-r"}, false);
  EXPECT_EQ(last.encoding.way, EncodingChoice::kGiven);
  EXPECT_EQ(last.encoding.given, TextEncoding::kKoi8r);
  // After "--" it is a FILE.
  EXPECT_EQ(ParseCommandLine({"--", "--encoding=utf-8"}, false).files,
            std::vector<std::string>{"--encoding=utf-8"});

  // Each name here, "utf-16le" and "dos" among them, is wrong usage. The problem repeats the name
  // and lists the accepted ones.
  for (const std::string wrong : {"latin1", "utf-32", "utf-16le", "", "cp 866", "dos"}) {
    SCOPED_TRACE(wrong);
    const CommandLine commandLine = ParseCommandLine({"--encoding=" + wrong, "a.txt"}, false);
    EXPECT_EQ(commandLine.request, CommandLine::kWrongUsage);
    EXPECT_EQ(commandLine.problem,
              "unknown encoding '" + wrong + "': cp866, koi8-r, cp1251, utf-8, utf-16 or auto");
  }
  // With true, the same problem comes in Russian, with the name in guillemets.
  EXPECT_EQ(ParseCommandLine({"--encoding=x"}, true).problem,
            "неизвестная кодировка «x»: можно cp866, koi8-r, cp1251, utf-8, utf-16 или auto");
  // The value must be joined by "="; a following "utf-8" is not taken as the value.
  EXPECT_EQ(ParseCommandLine({"--encoding", "utf-8"}, false).problem,
            "option '--encoding' needs a value: --encoding=ENC");
}

// The Russian texts of the unknown option, of --no-window without a file, and of an empty name.
TEST(CommandLine, ProblemsInRussian) {
  EXPECT_EQ(ParseCommandLine({"--bogus"}, true).problem, "неизвестный параметр «--bogus»");
  EXPECT_EQ(ParseCommandLine({"--no-window"}, true).problem,
            "с --no-window нужно задать файл или папку");
  EXPECT_EQ(ParseCommandLine({""}, true).problem, "пустое имя файла");
}

// A row gives LC_ALL, LC_MESSAGES and LANG as passed, with null meaning unset. The first variable
// that is set and not empty decides, so "C" in LC_ALL outweighs Russian in the others. Every row
// that expects Russian has a value beginning "ru".
TEST(CommandLine, RussianMessagesByTheLocale) {
  struct Locale {
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    bool russian;
  };
  const Locale locales[] = {
      {nullptr, nullptr, nullptr, false},
      {nullptr, nullptr, "ru_RU.UTF-8", true},
      {nullptr, nullptr, "ru", true},
      {nullptr, nullptr, "ru_UA.KOI8-U", true},
      {nullptr, nullptr, "en_US.UTF-8", false},
      {nullptr, nullptr, "C.UTF-8", false},
      {nullptr, nullptr, "", false},
      {nullptr, "ru_RU.UTF-8", "en_US.UTF-8", true},
      {nullptr, "en_US.UTF-8", "ru_RU.UTF-8", false},
      {"C", "ru_RU.UTF-8", "ru_RU.UTF-8", false},
      {"ru_RU.UTF-8", "en_US.UTF-8", "C", true},
      // Set but empty is not set.
      {"", "", "ru_RU.UTF-8", true},
      {"", "en_GB.UTF-8", "ru_RU.UTF-8", false},
      {nullptr, nullptr, "rus", true},
      {nullptr, nullptr, "fr_FR.UTF-8", false},
  };
  for (const Locale& l : locales) {
    // Unset variables are traced as "-" to tell them from empty ones.
    SCOPED_TRACE(std::string(l.lcAll ? l.lcAll : "-") + " " + (l.lcMessages ? l.lcMessages : "-") +
                 " " + (l.lang ? l.lang : "-"));
    EXPECT_EQ(RussianMessages(l.lcAll, l.lcMessages, l.lang), l.russian);
  }
}

// No answer is given for a run, with or without files; the caller goes on to run.
TEST(CommandLine, Answers) {
  EXPECT_FALSE(AnswerWithoutRun(ParseCommandLine({}, false), false));
  EXPECT_FALSE(AnswerWithoutRun(ParseCommandLine({"a.txt"}, false), false));

  const auto version = AnswerWithoutRun(ParseCommandLine({"--version"}, false), false);
  ASSERT_TRUE(version);
  // KORDIVA_VERSION is joined by literal concatenation. The answer adds the newline that
  // VersionText lacks.
  EXPECT_EQ(version->text, "kordiva " KORDIVA_VERSION "\n");
  EXPECT_FALSE(version->toErrorOutput);
  EXPECT_EQ(version->status, 0);
  EXPECT_EQ(VersionText(), "kordiva " KORDIVA_VERSION);

  // Help and wrong usage are checked in both languages, with the same flag passed to the parse and
  // to the answer. Wrong usage goes to error output with status 2, the problem and a hint to run
  // --help.
  for (const bool russian : {false, true}) {
    const auto help = AnswerWithoutRun(ParseCommandLine({"--help"}, russian), russian);
    ASSERT_TRUE(help);
    EXPECT_EQ(help->text, HelpText(russian));
    EXPECT_FALSE(help->toErrorOutput);
    EXPECT_EQ(help->status, 0);

    const auto wrong = AnswerWithoutRun(ParseCommandLine({"-x"}, russian), russian);
    ASSERT_TRUE(wrong);
    EXPECT_TRUE(wrong->toErrorOutput);
    EXPECT_EQ(wrong->status, 2);
    EXPECT_EQ(wrong->text, russian ? "kordiva: неизвестный параметр «-x»\nСправка: kordiva --help\n"
                                   : "kordiva: unknown option '-x'\n"
                                     "Try 'kordiva --help' for more information.\n");
  }
}

// The help must name the usage, the options, the encodings, both results-file names and the exit
// statuses. "\n  0 " requires each status to begin a line indented by two spaces.
TEST(CommandLine, HelpTellsTheUsageOptionsAndExitStatuses) {
  const std::string english = HelpText(false);
  for (const char* part : {"Usage: kordiva [--no-window] [--encoding=ENC] [FILE|FOLDER]...\n",
                           "--no-window",
                           "FOLDER.Кордива",
                           "--help",
                           "--version",
                           "--encoding=ENC",
                           "koi8-r",
                           "cp1251",
                           "utf-8",
                           "utf-16",
                           "auto",
                           "\n  0 ",
                           "\n  1 ",
                           "\n  2 ",
                           "\n  3 ",
                           "128+n",
                           "CP866",
                           "KOI8-R",
                           "Windows-1251",
                           "UTF-8",
                           "UTF-16",
                           "FILE.Кордива"}) {
    EXPECT_NE(english.find(part), std::string::npos) << part;
  }
  const std::string russian = HelpText(true);
  for (const char* part :
       {"Использование: kordiva [--no-window] [--encoding=КОДИР.] [ФАЙЛ|ПАПКА]...\n",
        "--no-window",
        "ПАПКА.Кордива",
        "--help",
        "--version",
        "--encoding=КОДИРОВКА",
        "koi8-r",
        "cp1251",
        "utf-8",
        "utf-16",
        "auto",
        "\n  0 ",
        "\n  1 ",
        "\n  2 ",
        "\n  3 ",
        "128+n",
        "CP866",
        "KOI8-R",
        "Windows-1251",
        "UTF-8",
        "UTF-16",
        "ФАЙЛ.Кордива"}) {
    EXPECT_NE(russian.find(part), std::string::npos) << part;
  }
  // Lines fit a terminal of 80 columns.
  for (const std::string& help : {english, russian}) {
    // Columns count UTF-8 characters, not bytes: a byte of the form 10xxxxxx continues a character
    // and is skipped. So "Кордива" takes 7 columns for its 14 bytes. The column goes back to zero
    // at each newline. The 81st character on a line fails, and the help up to it is shown.
    std::size_t column = 0;
    for (std::size_t i = 0; i < help.size(); ++i) {
      const auto byte = static_cast<unsigned char>(help[i]);
      if (help[i] == '\n') {
        column = 0;
      } else if ((byte & 0xC0) != 0x80) {
        ++column;
        EXPECT_LE(column, 80u) << help.substr(0, i);
      }
    }
  }
}

}  // namespace
