#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/Form1.h"
#include "platform/headless/ScriptedScreen.h"
#include "results/ResultsFile.h"
#include "tests/support/DosText.h"
#include "tests/support/EncodedText.h"
#include "tests/support/TempDir.h"
#include "words/Cp1251.h"

namespace {

// A file in a batch: its name under the folder and its bytes.
struct File {
  std::string name;
  std::string bytes;
};

std::string Dos(std::string_view utf8) {
  return DosFromUtf8(utf8);
}

std::string Write(const TempDir& dir, const File& file) {
  std::filesystem::create_directories((dir.Path() / PathFromUtf8(file.name)).parent_path());
  return dir.Write(file.name, file.bytes);
}

Form1::ExitStatus RunBatch(ScriptedScreen& screen, const std::vector<std::string>& inputs,
                           EncodingChoice encoding = {}) {
  Form1 form(screen, BatchRequest(inputs), encoding);
  screen.RunToEnd(100000);
  return form.Outcome();
}

// The results a run on the file alone writes, in a folder of its own.
std::string ResultsAlone(std::string_view bytes, EncodingChoice encoding = {}) {
  TempDir alone;
  const std::string input = alone.Write("alone.txt", bytes);
  ScriptedScreen screen;
  Form1 form(screen, input, encoding);
  screen.RunToEnd();
  EXPECT_EQ(form.Outcome(), Form1::kResultsWritten);
  return ReadFileBytes(ResultsFilePath(input));
}

// The one text made by joining the files in order, each followed by CR LF.
std::string Joined(const std::vector<File>& files) {
  std::string text;
  for (const File& file : files) text.append(file.bytes).append("\r\n");
  return text;
}

std::string Utf8Report(const ScriptedScreen& screen) {
  return screen.messages.empty() ? std::string() : Utf8FromCp1251(screen.messages.back().text);
}

std::string FolderResults(const TempDir& dir, const std::string& folder) {
  return ReadFileBytes(ResultsFilePath(Utf8FromPath(dir.Path() / PathFromUtf8(folder))));
}

// Every file of a folder gets the results a run on it alone writes, and the folder the results of
// the joined text: also where a hyphen at the end of one file joins its word with the next file's
// first word, which each file alone loses, and where empty lines and a file without a line end
// stand between.
TEST(Batch, EachFileAsAloneAndTheFolderAsTheJoinedText) {
  const std::vector<std::vector<File>> batches = {
      {{"a.txt", Dos("Я иду домой\r\n")}, {"b.txt", Dos("Мы идём домой.\r\n")}},
      {{"a.txt", Dos("Начало пере-")}, {"b.txt", Dos("\r\n\r\nход и конец\r\n")}},
      {{"a.txt", Dos("Слово пол-\r\n")}, {"b.txt", Dos("ночь пришла")}, {"c.txt", Dos("")}},
      {{"a.txt", Dos("один\r\n")}, {"sub/b.txt", Dos("два два\r\n")}, {"sub/c/d.txt", Dos("три")}},
  };
  for (const auto& files : batches) {
    SCOPED_TRACE(files.front().bytes);
    TempDir dir;
    for (const File& file : files) Write(dir, {"arc/" + file.name, file.bytes});
    ScriptedScreen screen;
    const std::string folder = Utf8FromPath(dir.Path() / "arc");
    ASSERT_EQ(RunBatch(screen, {folder}, {EncodingChoice::kGiven, TextEncoding::kDos}),
              Form1::kResultsWritten);
    for (const File& file : files) {
      SCOPED_TRACE(file.name);
      EXPECT_EQ(ReadFileBytes(ResultsFilePath(folder + "/" + file.name)),
                ResultsAlone(file.bytes, {EncodingChoice::kGiven, TextEncoding::kDos}));
    }
    EXPECT_EQ(FolderResults(dir, "arc"),
              ResultsAlone(Joined(files), {EncodingChoice::kGiven, TextEncoding::kDos}));
    // One box: the summary; no notice, no dialog, no per-file report.
    EXPECT_EQ(screen.messages.size(), 1u);
    EXPECT_TRUE(screen.dialogTitles.empty());
  }
}

TEST(Batch, HyphenAtAFilesEndJoinsTheNextFilesFirstWordInTheTotals) {
  TempDir dir;
  Write(dir, {"arc/1.txt", Dos("пере-")});
  Write(dir, {"arc/2.txt", Dos("ход")});
  ScriptedScreen screen;
  ASSERT_EQ(RunBatch(screen, {Utf8FromPath(dir.Path() / "arc")}), Form1::kResultsWritten);
  const std::string totals = Utf8FromCp1251(FolderResults(dir, "arc"));
  EXPECT_NE(totals.find("\r\nПереход\r\n"), std::string::npos) << totals;
  EXPECT_NE(Utf8Report(screen).find("Всего 1 слов"), std::string::npos) << Utf8Report(screen);
}

// Files in the order of their paths' bytes, subfolders among them; hidden names, results files
// and files that are plainly not text are left out and named; UTF-16 text, NULs and all, is read.
TEST(Batch, FolderWalkOrderAndWhatIsLeftOut) {
  TempDir dir;
  const std::string utf16 = EncodedText("Я иду домой\n", TextEncoding::kUtf16Le);
  for (const File& file : std::vector<File>{
           {"arc/b.txt", Dos("бэ")},
           {"arc/a/z.txt", Dos("зет")},
           {"arc/a.txt", Dos("а")},
           {"arc/Z.txt", Dos("большое")},
           {"arc/.hidden.txt", Dos("скрыт")},
           {"arc/.git/x.txt", Dos("скрыт")},
           {"arc/old.txt.Кордива", Dos("результат")},
           {"arc/image.bin", std::string("GIF89a\0\0\1", 9)},
           {"arc/u16.txt", utf16},
       }) {
    Write(dir, file);
  }
  ScriptedScreen screen;
  ASSERT_EQ(RunBatch(screen, {Utf8FromPath(dir.Path() / "arc")}, {EncodingChoice::kAsFound}),
            Form1::kResultsWritten);
  const std::string report = Utf8Report(screen);
  std::vector<std::string> order;
  for (const char* name : {"/.git ", "/.hidden.txt ", "/Z.txt ", "/a.txt ", "/a/z.txt ", "/b.txt ",
                           "/image.bin ", "/old.txt.Кордива ", "/u16.txt "}) {
    SCOPED_TRACE(name);
    const std::size_t at = report.find(name);
    ASSERT_NE(at, std::string::npos) << report;
    order.push_back(report.substr(at));
  }
  for (std::size_t i = 1; i < order.size(); ++i) EXPECT_GT(order[i - 1].size(), order[i].size());
  EXPECT_NE(report.find("/image.bin : пропущен: не текст"), std::string::npos) << report;
  EXPECT_NE(report.find("/.git : пропущен: скрытое имя"), std::string::npos) << report;
  EXPECT_NE(report.find("/old.txt.Кордива : пропущен: файл результатов"), std::string::npos);
  EXPECT_NE(report.find("/u16.txt : 3 слов"), std::string::npos) << report;
  EXPECT_FALSE(std::filesystem::exists(dir.Path() / PathFromUtf8("arc/image.bin.Кордива")));
  EXPECT_FALSE(std::filesystem::exists(dir.Path() / PathFromUtf8("arc/.git/x.txt.Кордива")));
  EXPECT_EQ(ReadFileBytes(Utf8FromPath(dir.Path() / PathFromUtf8("arc/u16.txt.Кордива"))),
            ResultsAlone(utf16, {EncodingChoice::kAsFound}));
}

// A text in every encoding: each file's results as alone, and the question about each encoding
// that is not DOS asked once, its answer kept for the other files in it.
TEST(Batch, MixedEncodingsAskedOncePerEncoding) {
  TempDir dir;
  const std::string forms = std::string(KORDIVA_FIXTURES_DIR) + "/forms/prose.";
  std::vector<std::string> inputs;
  for (const char* form : {"cp866", "koi8-r", "cp1251", "utf-8", "utf-16le", "utf-16be"}) {
    const std::string bytes = ReadFileBytes(forms + form + ".txt");
    ASSERT_FALSE(bytes.empty()) << form;
    for (const char* copy : {"1", "2"}) {
      inputs.push_back(Write(dir, {std::string(form) + copy + ".txt", bytes}));
    }
  }
  ScriptedScreen screen;
  ASSERT_EQ(RunBatch(screen, inputs), Form1::kResultsWritten);
  // DOS is never asked about; each of the five others once.
  EXPECT_EQ(screen.questions.size(), 5u);
  const std::string expected = ResultsAlone(ReadFileBytes(forms + "cp866.txt"));
  for (const std::string& input : inputs) {
    SCOPED_TRACE(input);
    EXPECT_EQ(ReadFileBytes(ResultsFilePath(input)), expected);
  }
}

// "Choose another file" leaves out every file in that encoding, and only those.
TEST(Batch, AnsweringChooseAnotherLeavesOutThatEncoding) {
  TempDir dir;
  const std::string text = "Я иду домой\n";
  const std::string utf8a = Write(dir, {"a.txt", text});
  const std::string dos = Write(dir, {"b.txt", Dos(text)});
  const std::string utf8c = Write(dir, {"c.txt", text});
  ScriptedScreen screen;
  screen.askAnswers = {2};
  ASSERT_EQ(RunBatch(screen, {utf8a, dos, utf8c}), Form1::kResultsWritten);
  EXPECT_EQ(screen.questions.size(), 1u);
  EXPECT_FALSE(std::filesystem::exists(PathFromUtf8(ResultsFilePath(utf8a))));
  EXPECT_TRUE(std::filesystem::exists(PathFromUtf8(ResultsFilePath(dos)))) << Utf8Report(screen);
  EXPECT_FALSE(std::filesystem::exists(PathFromUtf8(ResultsFilePath(utf8c))));
}

// A file that cannot be opened, a results file that cannot be written and a folder that cannot
// be read are told, the batch goes on with the rest, and the status is 1.
TEST(Batch, FaultsAreToldAndTheRestGoesOn) {
  TempDir dir;
  const std::string good1 = Write(dir, {"1.txt", Dos("раз")});
  const std::string blocked = Write(dir, {"2.txt", Dos("два")});
  std::filesystem::create_directory(PathFromUtf8(ResultsFilePath(blocked)));
  const std::string missing = Utf8FromPath(dir.Path() / PathFromUtf8("нет.txt"));
  const std::string good2 = Write(dir, {"3.txt", Dos("три")});
  ScriptedScreen screen;
  ASSERT_EQ(RunBatch(screen, {good1, missing, blocked, good2}), Form1::kResultsNotWritten);
  EXPECT_EQ(ReadFileBytes(ResultsFilePath(good1)), ResultsAlone(Dos("раз")));
  EXPECT_EQ(ReadFileBytes(ResultsFilePath(good2)), ResultsAlone(Dos("три")));
  const std::string report = Utf8Report(screen);
  EXPECT_NE(report.find("нет.txt : не удалось открыть файл: "), std::string::npos) << report;
  EXPECT_NE(report.find("2.txt.Кордива : не удалось записать файл результатов: Is a directory"),
            std::string::npos)
      << report;
  // The text of the file whose results could not be written still counts among all.
  EXPECT_NE(report.find("Всего 3 слов"), std::string::npos) << report;
  EXPECT_EQ(screen.messages.size(), 1u);
}

TEST(Batch, EmptyFolderGetsTheResultsOfAnEmptyText) {
  TempDir dir;
  std::filesystem::create_directory(dir.Path() / "empty");
  ScriptedScreen screen;
  ASSERT_EQ(RunBatch(screen, {Utf8FromPath(dir.Path() / "empty") + "/"}), Form1::kResultsWritten);
  EXPECT_EQ(FolderResults(dir, "empty"), ResultsAlone(""));
  EXPECT_EQ(screen.messages.size(), 1u);
}

// Asked to stop while the second of three files is read: it is finished, the third is told as
// not done, no temporary file stays, and the status is 1.
TEST(Batch, StopAfterTheFileAtHand) {
  TempDir dir;
  const std::string first = Write(dir, {"1.txt", Dos("раз")});
  const std::string second = Write(dir, {"2.txt", Dos("два")});
  const std::string third = Write(dir, {"3.txt", Dos("три")});
  ScriptedScreen screen;
  screen.AtTitle(Cp1251FromUtf8("Работает кордива : файл 2 из 3 : Считывание файла"),
                 [&screen] { screen.stopRequested = true; });
  Form1 form(screen, BatchRequest({first, second, third}));
  screen.RunToEnd(100);
  EXPECT_EQ(form.Outcome(), Form1::kResultsNotWritten);
  EXPECT_TRUE(form.StoppedEarly());
  EXPECT_EQ(ReadFileBytes(ResultsFilePath(second)), ResultsAlone(Dos("два")));
  EXPECT_FALSE(std::filesystem::exists(PathFromUtf8(ResultsFilePath(third))));
  EXPECT_NE(Utf8Report(screen).find("3.txt : не обработан: работа остановлена"), std::string::npos);
  EXPECT_EQ(FolderNames(dir.Path()).size(), 5u);  // three texts, two results
}

// The titles tell which file of how many besides the stage.
TEST(Batch, TitlesTellTheFileOfHowMany) {
  TempDir dir;
  const std::string first = Write(dir, {"1.txt", Dos("раз")});
  const std::string second = Write(dir, {"2.txt", Dos("два")});
  ScriptedScreen screen;
  ASSERT_EQ(RunBatch(screen, {first, second}), Form1::kResultsWritten);
  std::vector<std::string> titles;
  for (const std::string& title : screen.titles) titles.push_back(Utf8FromCp1251(title));
  for (const char* expected : {"Работает кордива : файл 1 из 2 : Подготовка к работе",
                               "Работает кордива : файл 2 из 2 : Считывание файла",
                               "Работает кордива : файл 2 из 2 : Сохранение результатов"}) {
    EXPECT_NE(std::find(titles.begin(), titles.end(), expected), titles.end()) << expected;
  }
}

// The same file given twice, also under a second name, counts twice and is written once, told.
TEST(Batch, SameFileTwiceCountedTwiceWrittenOnce) {
  TempDir dir;
  const std::string file = Write(dir, {"a.txt", Dos("раз два")});
  const std::string link = Utf8FromPath(dir.Path() / "b.txt");
  std::filesystem::create_hard_link(PathFromUtf8(file), PathFromUtf8(link));
  ScriptedScreen screen;
  ASSERT_EQ(RunBatch(screen, {file, link}), Form1::kResultsWritten);
  const std::string report = Utf8Report(screen);
  EXPECT_NE(report.find("b.txt : 2 слов, 2 разных, средняя длинна слова 3 (файл задан ещё раз"),
            std::string::npos)
      << report;
  EXPECT_NE(report.find("Всего 4 слов"), std::string::npos) << report;
  EXPECT_FALSE(std::filesystem::exists(PathFromUtf8(ResultsFilePath(link))));
}

// A results file given beside its input is left out, so that the run does not read what it
// writes.
TEST(Batch, ResultsFileGivenBesideItsInputIsLeftOut) {
  TempDir dir;
  const std::string input = Write(dir, {"a.txt", Dos("раз")});
  const std::string results = Write(dir, {"a.txt.Кордива", "old"});
  ScriptedScreen screen;
  ASSERT_EQ(RunBatch(screen, {input, results}), Form1::kResultsWritten);
  EXPECT_EQ(ReadFileBytes(results), ResultsAlone(Dos("раз")));
  EXPECT_NE(Utf8Report(screen).find("a.txt.Кордива : пропущен: файл результатов"),
            std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(PathFromUtf8(results + ".Кордива")));
}

// Files and folders mixed: each folder gets the statistics of its own files; the summary has
// those of all.
TEST(Batch, EachFolderItsOwnTotals) {
  TempDir dir;
  const std::vector<File> one = {{"a.txt", Dos("раз")}, {"b.txt", Dos("два")}};
  const std::vector<File> two = {{"c.txt", Dos("три четыре")}};
  for (const File& file : one) Write(dir, {"one/" + file.name, file.bytes});
  for (const File& file : two) Write(dir, {"two/" + file.name, file.bytes});
  const std::string loose = Write(dir, {"loose.txt", Dos("пять")});
  ScriptedScreen screen;
  ASSERT_EQ(
      RunBatch(screen, {Utf8FromPath(dir.Path() / "one"), loose, Utf8FromPath(dir.Path() / "two")}),
      Form1::kResultsWritten);
  EXPECT_EQ(FolderResults(dir, "one"), ResultsAlone(Joined(one)));
  EXPECT_EQ(FolderResults(dir, "two"), ResultsAlone(Joined(two)));
  EXPECT_NE(Utf8Report(screen).find("Всего 5 слов"), std::string::npos);
}

// Several files chosen at once in the open dialog are a batch after the notice; one chosen is
// today's run.
TEST(Batch, SeveralFilesChosenInTheDialog) {
  TempDir dir;
  const std::string first = Write(dir, {"1.txt", Dos("раз")});
  const std::string second = Write(dir, {"2.txt", Dos("два три")});
  ScriptedScreen screen;
  screen.dialogAnswers = {first + std::string(1, '\0') + second};
  Form1 form(screen, std::string());
  screen.RunToEnd(100);
  EXPECT_EQ(form.Outcome(), Form1::kResultsWritten);
  ASSERT_EQ(screen.messages.size(), 2u);  // the notice, then the summary
  EXPECT_NE(Utf8Report(screen).find("2.txt : 2 слов"), std::string::npos) << Utf8Report(screen);
  EXPECT_EQ(ReadFileBytes(ResultsFilePath(first)), ResultsAlone(Dos("раз")));
  EXPECT_EQ(ReadFileBytes(ResultsFilePath(second)), ResultsAlone(Dos("два три")));
}

// One file given on its own is today's run: the report box, not a summary.
TEST(Batch, OneFileIsTheRunOnOneFile) {
  TempDir dir;
  const std::string input = Write(dir, {"a.txt", Dos("Я иду домой\r\n")});
  ScriptedScreen screen;
  ASSERT_EQ(RunBatch(screen, {input}), Form1::kResultsWritten);
  EXPECT_EQ(Utf8Report(screen).find("a.txt :"), std::string::npos);
  EXPECT_EQ(ReadFileBytes(ResultsFilePath(input)), ResultsAlone(Dos("Я иду домой\r\n")));
}

}  // namespace
