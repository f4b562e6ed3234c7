// kordiva-bench FILE [TITLES]: a complete run on FILE, as the program makes it, without a
// display. Writes FILE.Кордива and prints the wall time of each stage, the number of title
// updates and the peak resident memory. With TITLES, also writes every window title set, one
// per line, to that file, so that runs of two builds can be compared title for title.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>

#include "app/Form1.h"
#include "tests/support/ScriptedScreen.h"

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) {
    std::fprintf(stderr, "usage: kordiva-bench FILE [TITLES]\n");
    return 2;
  }
  ScriptedScreen screen;
  screen.recordTitles = argc == 3;
  screen.dialogAnswers.emplace_back(argv[1]);
  Form1 form(screen);

  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  while (!screen.ended) {
    const auto stageStart = Clock::now();
    screen.Tick();
    const std::chrono::duration<double, std::milli> took = Clock::now() - stageStart;
    std::printf("stage %lld: %10.3f ms\n", static_cast<long long>(form.Stage()), took.count());
  }
  const std::chrono::duration<double, std::milli> total = Clock::now() - start;

  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("total:   %10.3f ms\n", total.count());
  std::printf("title updates: %zu\n", screen.titleCount);
  std::printf("peak resident memory: %ld KiB\n", usage.ru_maxrss);
  if (argc == 3) {
    std::ofstream titles(argv[2], std::ios::binary);
    for (const std::string& title : screen.titles) titles << title << '\n';
    if (!titles.flush()) {
      std::fprintf(stderr, "cannot write %s\n", argv[2]);
      return 1;
    }
  }
  return 0;
}
