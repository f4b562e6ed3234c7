#include "app/Form1.h"

#include <algorithm>
#include <string_view>

#include "results/NumberText.h"
#include "results/Report.h"
#include "results/ResultsFile.h"
#include "words/Cp1251.h"
#include "words/WordReader.h"

namespace {

constexpr int kTickMilliseconds = 100;

std::string Text(std::string_view utf8) { return Cp1251FromUtf8(utf8); }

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
    case 1: ChooseInputFile(); break;
    case 2: PrepareWork(); break;
    case 3: CountLines(); break;
    case 4: ReadWords(); break;
    case 5: BuildTotals(); break;
    case 6: SaveResults(); break;
    default: break;
  }
  stageRunning_ = false;
}

void Form1::ChooseInputFile() {
  screen_.ShowMessage(Text("Кордива"),
                      Text("Сейчас вам будет предоставлена возможность выбора файла для обработки"));
  std::string path;
  while (path.empty()) path = screen_.ChooseExistingFile(Text("Загрузочный файл"));
  InputPath = path;
  InputChannel.OpenForReading(InputPath);
  BaseCaption = screen_.Title();
}

void Form1::PrepareWork() {
  SetStageCaption(Text("Подготовка к работе"));
  screen_.ShowWindow();
  WordTable.ResetWordTable();
  LineBreak = "\r\n";
}

void Form1::CountLines() {
  SetStageCaption(Text("Расчёт размера файла"));
  while (!InputChannel.AtEnd()) {
    InputChannel.ReadLine([](std::string_view /*piece*/) {});
    ++LinesLeft;
  }
  InputChannel.CloseAll();
  InputChannel.OpenForReading(InputPath);
}

void Form1::ReadWords() {
  SetStageCaption(Text("Считывание файла"));
  LinesTotal = LinesLeft;
  const std::string progressCaption = BaseCaption + Text("Считывание файла осталось ");
  WordReader reader(WordTable);
  while (!InputChannel.AtEnd()) {
    if (LinesLeft % 5 == 0 && LinesTotal > 0) {
      // The share can leave 0..1 only when the file changed since it was counted.
      const double share = std::clamp(static_cast<double>(LinesLeft) / static_cast<double>(LinesTotal), 0.0, 1.0);
      screen_.SetTitle(progressCaption + FormatProgressPercent(static_cast<float>(share)) + "%");
    }
    InputChannel.ReadLine([&reader](std::string_view piece) { reader.ReadPiece(piece); });
    reader.EndLine();
    --LinesLeft;
  }
  InputChannel.CloseAll();
}

void Form1::BuildTotals() {
  SetStageCaption(Text("Подготовка итогов"));
  ReportText += BuildReportText(WordTable, LineBreak);
  screen_.HideWindow();
}

void Form1::SaveResults() {
  SetStageCaption(Text("Сохранение результатов"));
  InputChannel.OpenForWriting(ResultsFilePath(InputPath));
  ForEachResultsLine(ReportText, WordTable,
                     [this](std::string_view line) { InputChannel.WriteLine(line); });
  InputChannel.CloseAll();
  screen_.HideWindow();
  screen_.ShowMessage(Text("Кордива"), ReportText);
  EndRun();
}

void Form1::SetStageCaption(const std::string& text) { screen_.SetTitle(BaseCaption + text); }

void Form1::EndRun() {
  InputChannel.CloseAll();
  ended_ = true;
  screen_.EndProgram();
}
