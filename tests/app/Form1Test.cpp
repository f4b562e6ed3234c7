#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/FaultText.h"
#include "app/Form1.h"
#include "app/PathText.h"
#include "platform/headless/ScriptedScreen.h"
#include "results/NumberText.h"
#include "tests/support/TaleText.h"
#include "tests/support/TempDir.h"
#include "words/Cp1251.h"

namespace {

std::vector<std::string> Utf8(const std::vector<std::string>& texts) {
  std::vector<std::string> out;
  out.reserve(texts.size());
  for (const auto& text : texts) out.push_back(Utf8FromCp1251(text));
  return out;
}

const std::string kBase = "Работает кордива : ";

TEST(Form1, RunsTheSixStagesInOrder) {
  TempDir dir;
  const std::string input = dir.Write("tale.txt", kTaleDosText);
  ScriptedScreen screen;
  screen.dialogAnswers = {"", "", input};
  Form1 form(screen);
  EXPECT_EQ(Utf8FromCp1251(screen.createdTitle), kBase);
  EXPECT_EQ(screen.timerInterval, 100);
  EXPECT_FALSE(screen.visible);

  screen.Tick();  // stage 1: notice, the dialog until a file is chosen, no title of its own
  EXPECT_EQ(screen.messages.size(), 1u);
  EXPECT_EQ(Utf8FromCp1251(screen.messages[0].title), "Кордива");
  EXPECT_EQ(Utf8FromCp1251(screen.messages[0].text),
            "Сейчас вам будет предоставлена возможность выбора файла для обработки");
  EXPECT_EQ(Utf8(screen.dialogTitles), std::vector<std::string>(3, "Загрузочный файл"));
  EXPECT_TRUE(screen.titles.empty());
  EXPECT_FALSE(screen.visible);

  screen.Tick();  // stage 2 shows the window
  EXPECT_TRUE(screen.visible);
  screen.Tick();
  screen.Tick();
  EXPECT_TRUE(screen.visible);
  screen.Tick();  // stage 5 hides it again
  EXPECT_FALSE(screen.visible);
  screen.Tick();
  EXPECT_TRUE(screen.ended);
  EXPECT_FALSE(screen.visible);

  EXPECT_EQ(Utf8(screen.titles), (std::vector<std::string>{
                                     kBase + "Подготовка к работе",
                                     kBase + "Расчёт размера файла",
                                     kBase + "Считывание файла",
                                     kBase + "Подготовка итогов",
                                     kBase + "Сохранение результатов",
                                 }));
  ASSERT_EQ(screen.messages.size(), 2u);
  EXPECT_EQ(Utf8FromCp1251(screen.messages[1].title), "Кордива");
  // The box shows the report without the word list; the file has both.
  EXPECT_EQ(Utf8FromCp1251(screen.messages[1].text), kTaleReport);
  EXPECT_EQ(Utf8FromCp1251(ReadFileBytes(input + ".Кордива")),
            std::string(kTaleReport) + std::string(kTaleResultsWords));

  screen.Tick();  // nothing runs after the end
  EXPECT_EQ(form.Stage(), 6);
}

TEST(Form1, TicksFromInsideModalDialogsStartNothing) {
  TempDir dir;
  const std::string input = dir.Write("tale.txt", kTaleDosText);
  ScriptedScreen screen;
  screen.ticksInsideModals = true;  // one tick inside the notice, each dialog and the report box
  screen.dialogAnswers = {"", input};
  Form1 form(screen);
  screen.Tick();
  EXPECT_EQ(form.Stage(), 1);
  EXPECT_TRUE(screen.titles.empty());
  screen.RunToEnd();
  EXPECT_EQ(form.Stage(), 6);
  EXPECT_EQ(screen.titles.size(), 5u);
  EXPECT_EQ(screen.messages.size(), 2u);
}

// Lines of `count` words each "да", CR LF ended.
std::string Lines(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += "\xA4\xA0\r\n";
  return text;
}

std::vector<std::string> ProgressTitles(const std::string& input) {
  ScriptedScreen screen;
  screen.dialogAnswers = {input};
  Form1 form(screen);
  screen.RunToEnd();
  std::vector<std::string> progress;
  for (const auto& title : Utf8(screen.titles)) {
    if (title.find("осталось") != std::string::npos) progress.push_back(title);
  }
  return progress;
}

TEST(Form1, ProgressTitleEveryFifthLineBeforeItIsRead) {
  TempDir dir;
  const std::string prefix = kBase + "Считывание файла осталось ";
  EXPECT_EQ(ProgressTitles(dir.Write("12.txt", Lines(12))),
            (std::vector<std::string>{prefix + " 83.33%", prefix + " 41.67%"}));
  EXPECT_EQ(ProgressTitles(dir.Write("10.txt", Lines(10))),
            (std::vector<std::string>{prefix + " 100.0%", prefix + " 50.0%"}));
  EXPECT_TRUE(ProgressTitles(dir.Write("empty.txt", "")).empty());
  EXPECT_TRUE(ProgressTitles(dir.Write("4.txt", Lines(4))).empty());
}

TEST(Form1, ReplacesAnEarlierResultsFileAndGivesTheSameOneTwice) {
  TempDir dir;
  const std::string input = dir.Write("tale.txt", kTaleDosText);
  const std::string results = input + ".Кордива";
  dir.Write("tale.txt.Кордива", std::string(100000, '#'));
  std::string first;
  for (int run = 0; run < 2; ++run) {
    ScriptedScreen screen;
    screen.dialogAnswers = {input};
    Form1 form(screen);
    screen.RunToEnd();
    if (run == 0) first = ReadFileBytes(results);
  }
  EXPECT_EQ(ReadFileBytes(results), first);
  EXPECT_EQ(first.find('#'), std::string::npos);

  // A results file chosen as input gets the suffix twice.
  ScriptedScreen screen;
  screen.dialogAnswers = {results};
  Form1 form(screen);
  screen.RunToEnd();
  EXPECT_FALSE(ReadFileBytes(results + ".Кордива").empty());
}

// Texts in several encodings: those of encodings/ with the results and progress titles the
// program has always made of them, read as DOS text; those of forms/ with the results and
// titles of their DOS form.
const std::filesystem::path kFixtures(KORDIVA_FIXTURES_DIR);

std::string Fixture(const std::string& name) {
  const std::string path = name.find('/') == std::string::npos ? "encodings/" + name : name;
  return ReadFileBytes(Utf8FromPath(kFixtures / PathFromUtf8(path)));
}

const std::string kNotice = "Сейчас вам будет предоставлена возможность выбора файла для обработки";

// What a run shows and leaves behind.
struct Seen {
  std::vector<std::string> messages;
  std::vector<std::string> questions;
  std::vector<std::string> dialogTitles;
  std::vector<std::string> titles;
  std::vector<LengthShare> shares;
  std::string results;
  Form1::ExitStatus outcome = Form1::kRunStopped;
  std::string chosen;
};

Seen RunToEnd(ScriptedScreen& screen, const std::string& given, const std::string& resultsOf) {
  Form1 form(screen, given);
  screen.RunToEnd();
  Seen seen;
  for (const auto& message : screen.messages) {
    EXPECT_EQ(Utf8FromCp1251(message.title), "Кордива");
    seen.messages.push_back(Utf8FromCp1251(message.text));
  }
  for (const auto& question : screen.questions)
    seen.questions.push_back(Utf8FromCp1251(question.text));
  seen.dialogTitles = Utf8(screen.dialogTitles);
  seen.titles = Utf8(screen.titles);
  seen.shares = screen.reportShares;
  seen.results = ReadFileBytes(resultsOf + ".Кордива");
  seen.outcome = form.Outcome();
  seen.chosen = form.ChosenFile();
  return seen;
}

std::string ProgressTitles(const std::vector<std::string>& titles) {
  std::string progress;
  for (const auto& title : titles) {
    if (title.find("осталось") != std::string::npos) progress += title.substr(kBase.size()) + "\n";
  }
  return progress;
}

std::string NotDosQuestion(const std::string& path, const std::string& encoding) {
  return "Файл\r\n" + path + "\r\nпохож на текст в кодировке " + encoding +
         ", а не DOS (CP866).\r\n\r\nЧитать его как " + encoding +
         " (Enter), как текст DOS или выбрать другой файл (Esc)?";
}

TEST(Form1, AFileGivenIsRunAtOnceAsIfChosenInTheDialog) {
  TempDir dir;
  const std::string input = dir.Write("сказка.txt", Fixture("prose.cp866.txt"));
  ScriptedScreen viaDialog;
  viaDialog.dialogAnswers = {input};
  const Seen chosen = RunToEnd(viaDialog, "", input);
  std::filesystem::remove(PathFromUtf8(input + ".Кордива"));

  ScriptedScreen viaCommandLine;
  const Seen given = RunToEnd(viaCommandLine, input, input);
  // No notice, no dialog: only the report.
  EXPECT_TRUE(given.dialogTitles.empty());
  ASSERT_EQ(given.messages.size(), 1u);
  EXPECT_TRUE(given.questions.empty());
  EXPECT_EQ(chosen.messages.size(), 2u);
  EXPECT_EQ(chosen.messages.front(), kNotice);
  EXPECT_EQ(given.messages.back(), chosen.messages.back());
  EXPECT_EQ(given.titles, chosen.titles);
  EXPECT_EQ(given.titles.front(), kBase + "Подготовка к работе");
  EXPECT_EQ(given.results, chosen.results);
  EXPECT_EQ(given.results, Fixture("prose.cp866.txt.expected"));
  EXPECT_EQ(given.shares, chosen.shares);
  EXPECT_EQ(given.outcome, Form1::kResultsWritten);
  EXPECT_EQ(given.chosen, input);
}

TEST(Form1, AGivenFileThatCannotBeOpenedIsToldThenTheDialogAsks) {
  TempDir dir;
  const std::string missing = Utf8FromPath(dir.Path() / PathFromUtf8("нет такого.txt"));
  const std::string input = dir.Write("tale.txt", kTaleDosText);
  ScriptedScreen screen;
  screen.dialogAnswers = {"", input};
  const Seen seen = RunToEnd(screen, missing, input);
  // The fault message says to choose another file, and the dialog follows without the notice.
  ASSERT_EQ(seen.messages.size(), 2u);
  const std::string told = seen.messages[0];
  EXPECT_EQ(told.rfind("Не удалось открыть файл\r\n" + missing + "\r\n\r\nПричина: ", 0), 0u)
      << told;
  EXPECT_TRUE(told.ends_with("\r\n\r\nВыберите другой файл.")) << told;
  EXPECT_EQ(seen.dialogTitles, std::vector<std::string>(2, "Загрузочный файл"));
  EXPECT_EQ(seen.messages[1], kTaleReport);
  EXPECT_EQ(seen.outcome, Form1::kResultsWritten);
  EXPECT_EQ(seen.chosen, input);
  EXPECT_FALSE(std::filesystem::exists(PathFromUtf8(missing + ".Кордива")));
}

// A text that looks like another encoding is asked about, with three answers: read it in that
// encoding (the default, Return), which gives the results of its DOS form; read it as DOS text,
// which gives what the program has always made of it; or choose another file (Escape).
TEST(Form1, TextInAnotherEncodingIsAskedAboutAndReadAsTheAnswerSays) {
  struct Case {
    std::string fixture;   // encodings/ or forms/
    std::string encoding;  // "" for DOS text: no question
    std::size_t answer;
    std::string results;  // the .expected and .titles of
  };
  const Case cases[] = {
      {"forms/prose.utf-8.txt", "UTF-8", kReadAsFound, "forms/prose"},
      {"forms/prose.cp1251.txt", "Windows-1251", kReadAsFound, "forms/prose"},
      {"forms/prose.koi8-r.txt", "KOI8-R", kReadAsFound, "forms/prose"},
      {"forms/prose.utf-16le.txt", "UTF-16LE", kReadAsFound, "forms/prose"},
      {"forms/prose.cp866.txt", "", kReadAsFound, "forms/prose"},
      {"encodings/prose.utf8.txt", "UTF-8", kReadAsDos, "encodings/prose.utf8.txt"},
      {"encodings/prose.cp1251.txt", "Windows-1251", kReadAsDos, "encodings/prose.cp1251.txt"},
      {"encodings/prose.cp866.txt", "", kReadAsDos, "encodings/prose.cp866.txt"},
  };
  for (const Case& c : cases) {
    for (const bool fromCommandLine : {false, true}) {
      SCOPED_TRACE(c.fixture + (fromCommandLine ? " given" : " chosen") +
                   (c.answer == kReadAsDos ? ", read as DOS" : ", read as found"));
      TempDir dir;
      const std::string input = dir.Write("Текст.txt", Fixture(c.fixture));
      ScriptedScreen screen;
      if (!fromCommandLine) screen.dialogAnswers = {input};
      screen.askAnswers = {c.answer};
      const Seen seen = RunToEnd(screen, fromCommandLine ? input : "", input);
      const std::string results = Fixture(c.results + ".expected");
      const std::string titles = Fixture(
          (c.results.ends_with(".txt") ? c.results.substr(0, c.results.size() - 4) : c.results) +
          ".titles");
      std::vector<std::string> expected;
      if (!fromCommandLine) expected.push_back(kNotice);
      if (!c.encoding.empty()) expected.push_back(NotDosQuestion(input, c.encoding));
      expected.push_back(Utf8FromCp1251(results.substr(0, results.find("\r\n\r\n\r\n"))));
      EXPECT_EQ(seen.messages, expected);
      if (!c.encoding.empty()) {
        ASSERT_EQ(screen.offeredAnswers.size(), 1U);
        EXPECT_EQ(Utf8(screen.offeredAnswers[0]),
                  (std::vector<std::string>{"Читать как " + c.encoding, "Читать как DOS",
                                            "Другой файл"}));
      }
      EXPECT_EQ(seen.results, results);
      EXPECT_EQ(ProgressTitles(seen.titles), titles);
      EXPECT_EQ(seen.outcome, Form1::kResultsWritten);
    }
  }
}

// Only the first 64 KiB of a file are looked at; where they end inside a letter of UTF-8 text, that
// is no fault of the text, which is asked about as any other: cut between two letters and inside
// one.
TEST(Form1, TextInAnotherEncodingIsAskedAboutWhereverItsFirst64KiBEnd) {
  for (const char* start : {"", "x"}) {
    std::string text = start;
    while (text.size() <= InputChannel::kPeekBytes) text += "сад ";
    const auto next = static_cast<unsigned char>(text[InputChannel::kPeekBytes]);
    const bool cutInsideALetter = (next & 0xC0U) == 0x80U;
    SCOPED_TRACE(cutInsideALetter ? "cut inside a letter" : "cut between letters");
    TempDir dir;
    const std::string input = dir.Write("utf8.txt", text);
    ScriptedScreen screen;
    const Seen seen = RunToEnd(screen, input, input);
    EXPECT_EQ(seen.questions, std::vector<std::string>{NotDosQuestion(input, "UTF-8")});
    EXPECT_EQ(seen.outcome, Form1::kResultsWritten);
  }
}

// Choosing another file (Escape) puts the file aside: it is closed, nothing is written, and the
// open dialog asks for another, which is checked the same way.
TEST(Form1, ChoosingAnotherFileBringsBackTheOpenDialog) {
  TempDir dir;
  const std::string utf8 = dir.Write("utf8.txt", Fixture("prose.utf8.txt"));
  const std::string windows = dir.Write("windows.txt", Fixture("prose.cp1251.txt"));
  const std::string dos = dir.Write("dos.txt", Fixture("prose.cp866.txt"));

  {  // From the command line: no notice, the question, then the dialog.
    ScriptedScreen screen;
    screen.askAnswers = {kChooseAnotherFile};
    screen.dialogAnswers = {dos};
    const Seen seen = RunToEnd(screen, utf8, dos);
    ASSERT_EQ(seen.messages.size(), 2u);
    EXPECT_EQ(seen.messages[0], NotDosQuestion(utf8, "UTF-8"));
    EXPECT_EQ(seen.dialogTitles, std::vector<std::string>(1, "Загрузочный файл"));
    EXPECT_EQ(seen.results, Fixture("prose.cp866.txt.expected"));
    EXPECT_EQ(seen.chosen, dos);
    EXPECT_FALSE(std::filesystem::exists(PathFromUtf8(utf8 + ".Кордива")));
  }
  {  // From the dialog: asked again for each file that looks like another encoding.
    ScriptedScreen screen;
    screen.ticksInsideModals = true;  // a tick from inside the question starts nothing
    screen.askAnswers = {kChooseAnotherFile, kChooseAnotherFile, kReadAsDos};
    screen.dialogAnswers = {utf8, windows, "", utf8};
    const Seen seen = RunToEnd(screen, "", utf8);
    EXPECT_EQ(seen.messages,
              (std::vector<std::string>{kNotice, NotDosQuestion(utf8, "UTF-8"),
                                        NotDosQuestion(windows, "Windows-1251"),
                                        NotDosQuestion(utf8, "UTF-8"), seen.messages.back()}));
    EXPECT_EQ(seen.dialogTitles.size(), 4u);
    EXPECT_EQ(seen.results, Fixture("prose.utf8.txt.expected"));
    EXPECT_EQ(seen.titles.size(), 5u + 4u);
    EXPECT_FALSE(std::filesystem::exists(PathFromUtf8(windows + ".Кордива")));
  }
}

// The report's picture gets the share of every word length the report gives, in its order.
TEST(Form1, TheReportComesWithTheSharesOfItsLengths) {
  TempDir dir;
  const std::string tale = dir.Write("tale.txt", kTaleDosText);
  ScriptedScreen screen;
  const Seen seen = RunToEnd(screen, tale, tale);
  EXPECT_EQ(seen.shares, (std::vector<LengthShare>{{1, 33.33}, {3, 33.33}, {5, 33.33}}));

  const std::string prose = dir.Write("prose.txt", Fixture("prose.cp866.txt"));
  ScriptedScreen proseScreen;
  const Seen proseSeen = RunToEnd(proseScreen, prose, prose);
  // Each length line of the report, and the share it gives, in order.
  std::vector<std::string> lines;
  for (const LengthShare& share : proseSeen.shares) {
    lines.push_back("Слов длинной " + std::to_string(share.length) + " букв");
    lines.back() += SignedNumberText(share.percent) + "%";
  }
  std::vector<std::string> reported;
  const std::string& report = proseSeen.messages.back();
  for (std::size_t at = report.find("Слов длинной"); at != std::string::npos;
       at = report.find("Слов длинной", at + 1)) {
    const std::string line = report.substr(at, report.find("\r\n", at) - at);
    const std::string length = line.substr(0, line.find(" букв") + std::string(" букв").size());
    reported.push_back(length + line.substr(line.rfind(" или") + std::string(" или").size()));
  }
  EXPECT_EQ(lines, reported);
  EXPECT_GE(lines.size(), 10u);
}

}  // namespace
