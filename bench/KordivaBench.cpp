#include "bench/KordivaBench.h"

#include <chrono>
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/ExitStatus.h"
#include "app/FaultText.h"
#include "app/Form1.h"
#include "bench/BenchSystem.h"
#include "platform/headless/ScriptedScreen.h"
#include "words/Cp1251.h"
#include "words/TextEncoding.h"

namespace {

constexpr std::string_view kEncodingOption = "--encoding=";

struct BenchArguments {
  std::string file;
  // Empty: no titles file.
  std::string titles;
  // Without --encoding, DOS text unless told otherwise, asked about as the program asks.
  std::optional<EncodingChoice> encoding;
};

std::string Quoted(const std::string& name) {
  return "'" + name + "'";
}

// Why TITLES cannot take the titles of a run on FILE, or nothing when it can.
std::string TitlesRefusal(const BenchArguments& read) {
  // Writing the titles there would destroy the text the run is about, or cannot be done at all.
  if (IsSameFile(read.titles, read.file)) return "TITLES " + Quoted(read.titles) + " is FILE";
  if (IsFolder(read.titles)) return "TITLES " + Quoted(read.titles) + " is a folder";
  return {};
}

// Why the arguments cannot be run, or nothing when they can; `read` holds them then.
std::string Refusal(const std::vector<std::string>& arguments, BenchArguments& read) {
  std::vector<std::string> names;
  bool options = true;
  for (const std::string& argument : arguments) {
    if (options && argument == "--") {
      options = false;
    } else if (options && argument.starts_with(kEncodingOption)) {
      const std::string_view name = std::string_view(argument).substr(kEncodingOption.size());
      read.encoding = EncodingChoiceNamed(name);
      if (!read.encoding) return UnknownEncodingProblem(name, false);
    } else if (options && IsOption(argument)) {
      return "unknown option " + Quoted(argument);
    } else if (argument.empty()) {
      return "empty file name";
    } else {
      names.push_back(argument);
    }
  }
  if (names.empty()) return "no FILE given";
  if (names.size() > 2) return "more names than FILE and TITLES: " + std::to_string(names.size());
  read.file = names[0];
  if (names.size() == 1) return {};
  read.titles = names[1];
  return TitlesRefusal(read);
}

// The messages about faults, and any question about the encoding: all but the notice and, when
// the run got to it, the report.
void PrintFaults(const std::vector<ScriptedScreen::Message>& messages, bool reportShown) {
  const std::size_t end = messages.size() - (reportShown && !messages.empty() ? 1 : 0);
  for (std::size_t i = 1; i < end; ++i) {
    std::string text = Utf8FromCp1251(messages[i].text);
    std::erase(text, '\r');
    std::fprintf(stderr, "%s\n", text.c_str());
  }
}

// Without --encoding every text is read as DOS text, the question about another encoding
// answered so; its answer is told after it.
EncodingChoice ChoiceFor(const BenchArguments& arguments, ScriptedScreen& screen) {
  if (arguments.encoding) return *arguments.encoding;
  screen.askAnswers.push_back(kReadAsDos);
  return {};
}

int Run(const BenchArguments& arguments) {
  const bool writeTitles = !arguments.titles.empty();
  ScriptedScreen screen;
  screen.recordTitles = writeTitles;
  screen.dialogAnswers.push_back(arguments.file);
  Form1 form(screen, {}, ChoiceFor(arguments, screen));

  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  bool fileOpened = true;
  try {
    while (!screen.ended) {
      const auto stageStart = Clock::now();
      screen.Tick();
      const std::chrono::duration<double, std::milli> took = Clock::now() - stageStart;
      std::printf("stage %lld: %10.3f ms\n", static_cast<long long>(form.Stage()), took.count());
    }
  } catch (const std::runtime_error&) {
    // FILE could not be opened, and the open dialog has no other file to offer.
    fileOpened = false;
  }
  const std::chrono::duration<double, std::milli> total = Clock::now() - start;

  if (fileOpened) {
    std::printf("encoding: %s\n", std::string(TextEncodingName(form.ChosenEncoding())).c_str());
  }
  std::printf("total:   %10.3f ms\n", total.count());
  std::printf("title updates: %zu\n", screen.titleCount);
  std::printf("peak resident memory: %lld KiB\n", PeakResidentKiB());
  const Form1::ExitStatus outcome = form.Outcome();
  PrintFaults(screen.messages,
              outcome == Form1::kResultsWritten || outcome == Form1::kResultsNotWritten);
  if (!screen.questions.empty() && !arguments.encoding) {
    std::fputs("kordiva-bench: read as DOS (CP866) text; --encoding=auto reads it as found\n",
               stderr);
  }
  if (form.OutOfMemoryUntold()) WriteOutOfMemoryText(stderr, arguments.file.c_str());
  if (writeTitles && fileOpened) {
    std::string lines;
    for (const std::string& title : screen.titles) lines.append(title).push_back('\n');
    if (!WriteWholeFile(arguments.titles, lines)) {
      std::fprintf(stderr, "cannot write %s\n", arguments.titles.c_str());
      return kCannotCreateStatus;
    }
  }
  return outcome;
}

}  // namespace

int RunKordivaBench(const std::vector<std::string>& arguments) {
  BenchArguments read;
  if (const std::string refusal = Refusal(arguments, read); !refusal.empty()) {
    std::fprintf(stderr,
                 "kordiva-bench: %s\nusage: kordiva-bench [--encoding=ENC] [--] FILE [TITLES]\n",
                 refusal.c_str());
    return kWrongUsageStatus;
  }
  return Run(read);
}
