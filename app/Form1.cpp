#include "app/Form1.h"

#include <string_view>

#include "app/ProgressTitle.h"
#include "platform/RegularFile.h"
#include "platform/ReplacingFile.h"
#include "results/Report.h"
#include "results/ResultsFile.h"
#include "words/Cp1251.h"
#include "words/WordReader.h"

namespace {

constexpr int kTickMilliseconds = 100;

std::string Text(std::string_view utf8) {
  return Cp1251FromUtf8(utf8);
}

// A failed file operation told the user's way: what failed, the file as the user named it, the
// system's reason, and what happens now.
std::string FaultText(std::string_view what, const std::string& path, const std::string& reason,
                      std::string_view outcome) {
  return Text(what) + "\r\n" + Cp1251FromUtf8(path) + "\r\n\r\n" + Text("Причина: ") +
         Cp1251FromUtf8(reason) + "\r\n\r\n" + Text(outcome);
}

// The remainder of a division that rounds down, so it is never negative.
std::int64_t FloorRemainder(std::int64_t value, std::int64_t divisor) {
  return ((value % divisor) + divisor) % divisor;
}

constexpr std::string_view kRunStopped = "Работа прекращена, результаты не записаны.";

}  // namespace

Form1::Form1(Screen& screen) : screen_(screen) {
  screen_.CreateMainWindow(Text("Работает кордива : "));
  screen_.StartTimer(kTickMilliseconds, [this] { Timer1_Timer(); });
}

void Form1::Timer1_Timer() {
  if (stageRunning_ || ended_) return;
  stageRunning_ = true;
  ++StageCounter;
  switch (StageCounter) {
    case 1:
      ChooseInputFile();
      break;
    case 2:
      PrepareWork();
      break;
    case 3:
      CountLines();
      break;
    case 4:
      ReadWords();
      break;
    case 5:
      BuildTotals();
      break;
    case 6:
      SaveResults();
      break;
    default:
      break;
  }
  stageRunning_ = false;
}

void Form1::ChooseInputFile() {
  screen_.ShowMessage(
      Text("Кордива"),
      Text("Сейчас вам будет предоставлена возможность выбора файла для обработки"));
  // Only a file that could be opened ends the stage; any other choice is told and asked again.
  while (true) {
    InputPath = ChooseFileName();
    const std::string failure = OpenInput();
    if (failure.empty()) break;
    screen_.ShowMessage(Text("Кордива"), FaultText("Не удалось открыть файл", InputPath, failure,
                                                   "Выберите другой файл."));
  }
  BaseCaption = screen_.Title();
}

std::string Form1::OpenInput() {
  std::string failure = NotRegularFileReason(InputPath);
  if (failure.empty() && !InputChannel.OpenForReading(InputPath)) failure = InputChannel.Error();
  return failure;
}

std::string Form1::ChooseFileName() {
  std::string path;
  while (path.empty()) path = screen_.ChooseExistingFile(Text("Загрузочный файл"));
  return path;
}

void Form1::PrepareWork() {
  SetStageCaption(Text("Подготовка к работе"));
  screen_.ShowWindow();
  WordTable.ResetWordTable();
  LineBreak = "\r\n";
}

void Form1::CountLines() {
  SetStageCaption(Text("Расчёт размера файла"));
  LinesLeft += InputChannel.CountLinesToEnd();
  if (!InputChannel.CloseAll()) {
    StopRun(FaultText("Не удалось прочитать файл", InputPath, InputChannel.Error(), kRunStopped));
  } else if (const std::string failure = OpenInput(); !failure.empty()) {
    StopRun(FaultText("Не удалось снова открыть файл", InputPath, failure, kRunStopped));
  }
}

void Form1::ReadWords() {
  SetStageCaption(Text("Считывание файла"));
  LinesTotal = LinesLeft;
  ProgressTitle progress(BaseCaption + Text("Считывание файла осталось "));
  WordReader reader(WordTable, [this, &progress](std::int64_t lines) {
    // A line that starts with LinesLeft a multiple of five shows the share still to read;
    // nothing is shown while the file, changed since it was counted, had no lines then.
    const std::int64_t linesLeftAfter = LinesLeft - lines;
    if (LinesTotal > 0) {
      for (std::int64_t left = LinesLeft - FloorRemainder(LinesLeft, 5); left > linesLeftAfter;
           left -= 5) {
        screen_.SetTitle(progress.For(left, LinesTotal));
      }
    }
    LinesLeft = linesLeftAfter;
  });
  for (auto block = InputChannel.ReadBlock(); !block.empty(); block = InputChannel.ReadBlock()) {
    reader.ReadBlock(block);
  }
  reader.EndText();
  if (!InputChannel.CloseAll()) {
    StopRun(FaultText("Не удалось прочитать файл", InputPath, InputChannel.Error(), kRunStopped));
  }
}

void Form1::BuildTotals() {
  SetStageCaption(Text("Подготовка итогов"));
  ReportText += BuildReportText(WordTable, LineBreak);
  screen_.HideWindow();
}

void Form1::SaveResults() {
  SetStageCaption(Text("Сохранение результатов"));
  const std::string resultsPath = ResultsFilePath(InputPath);
  const std::string failure = WriteResultsFile(resultsPath);
  screen_.HideWindow();
  if (!failure.empty()) {
    screen_.ShowMessage(Text("Кордива"),
                        FaultText("Не удалось записать файл результатов", resultsPath, failure,
                                  "Результаты не сохранены, отчёт будет показан на экране."));
  }
  screen_.ShowMessage(Text("Кордива"), ReportText);
  EndRun();
}

std::string Form1::WriteResultsFile(const std::string& path) const {
  ReplacingFile file(path);
  if (!file.Open()) return file.Error();
  ForEachResultsLine(ReportText, WordTable, [&file](std::string_view line) {
    file.Write(line);
    file.Write("\r\n");
  });
  return file.Commit() ? std::string() : file.Error();
}

void Form1::StopRun(const std::string& message) {
  screen_.HideWindow();
  screen_.ShowMessage(Text("Кордива"), message);
  EndRun();
}

void Form1::SetStageCaption(const std::string& text) {
  screen_.SetTitle(BaseCaption + text);
}

void Form1::EndRun() {
  InputChannel.CloseAll();
  ended_ = true;
  screen_.EndProgram();
}
