#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Form1.h"
#include "platform/headless/ScriptedScreen.h"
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

}  // namespace
