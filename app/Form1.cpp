#include "app/Form1.h"

#include <new>
#include <string_view>
#include <utility>

#include "app/FaultText.h"
#include "app/ProgressTitle.h"
#include "platform/files/ReplacingFile.h"
#include "results/Report.h"
#include "results/ResultsFile.h"
#include "words/Cp1251.h"
#include "words/TextDecoder.h"
#include "words/TextEncoding.h"
#include "words/WordReader.h"

namespace {

constexpr int kTickMilliseconds = 100;

std::string Text(std::string_view utf8) {
  return Cp1251FromUtf8(utf8);
}

// Hands every block of the open input to `read`, start to end.
template <class Read>
void ForEachBlock(InputChannel& channel, Read&& read) {
  for (auto block = channel.ReadBlock(); !block.empty(); block = channel.ReadBlock()) read(block);
}

}  // namespace

Form1::Form1(Screen& screen, std::string file, EncodingChoice encoding, std::size_t readBlockBytes)
    : screen_(screen),
      givenFile_(std::move(file)),
      encodingChoice_(encoding),
      InputChannel(readBlockBytes) {
  screen_.CreateMainWindow(Text("Работает кордива : "));
  screen_.StartTimer(kTickMilliseconds, [this] { Timer1_Timer(); });
}

void Form1::Timer1_Timer() {
  if (stageRunning_ || ended_) return;
  stageRunning_ = true;
  ++StageCounter;
  try {
    RunStage();
  } catch (const std::bad_alloc&) {
    StopForLackOfMemory();
  }
  stageRunning_ = false;
}

void Form1::RunStage() {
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
}

void Form1::ChooseInputFile() {
  // The notice announces the dialog; a file from the command line needs neither, and after a
  // fault with it the message itself says to choose another.
  std::string given = std::exchange(givenFile_, {});
  if (given.empty()) {
    screen_.ShowMessage(
        Text("Кордива"),
        Text("Сейчас вам будет предоставлена возможность выбора файла для обработки"));
  }
  // Only a file that could be opened, and is to be read, ends the stage; any other choice is
  // told or put aside, and asked again.
  while (true) {
    InputPath = given.empty() ? ChooseFileName() : std::exchange(given, {});
    const Status opened = InputChannel.OpenForReading(InputPath);
    if (!opened.Ok()) {
      screen_.ShowMessage(Text("Кордива"), FaultText("Не удалось открыть файл", InputPath,
                                                     opened.Reason(), kChooseAnother));
      continue;
    }
    if (const std::optional<TextEncoding> encoding = EncodingToRead()) {
      InputEncoding = *encoding;
      break;
    }
    // Nothing was read yet: closing only frees the channel for the next choice.
    static_cast<void>(InputChannel.CloseAll());
  }
  BaseCaption = screen_.Title();
}

std::optional<TextEncoding> Form1::EncodingToRead() {
  // A start that cannot be read counts as DOS text here; the count of its lines tells the fault.
  const std::string_view start = InputChannel.Peek();
  const bool moreFollows = start.size() == InputChannel::kPeekBytes;
  const TextEncoding given = encodingChoice_.given;
  switch (encodingChoice_.way) {
    case EncodingChoice::kGiven:
      return given == TextEncoding::kUtf16Le || given == TextEncoding::kUtf16Be
                 ? Utf16ByteOrderOf(start)
                 : given;
    case EncodingChoice::kAsFound:
      return TextEncodingOf(start, moreFollows);
    case EncodingChoice::kAsk:
      break;
  }
  const TextEncoding found = TextEncodingOf(start, moreFollows);
  if (found == TextEncoding::kDos) return found;
  const std::string_view name = TextEncodingName(found);
  switch (screen_.Ask(Text("Кордива"), NotDosText(InputPath, name), NotDosAnswers(name))) {
    case kReadAsFound:
      return found;
    case kReadAsDos:
      return TextEncoding::kDos;
    default:
      return std::nullopt;
  }
}

std::string Form1::ChooseFileName() {
  std::string path;
  while (path.empty()) path = screen_.ChooseExistingFile(Text("Загрузочный файл"));
  return path;
}

void Form1::PrepareWork() {
  SetStageCaption(Text("Подготовка к работе"));
  screen_.ShowWindow();
  WordTable->ResetWordTable();
  LineBreak = kLineBreak;
}

void Form1::CountLines() {
  SetStageCaption(Text("Расчёт размера файла"));
  TextLineCounter lines(InputEncoding);
  ForEachBlock(InputChannel, [&lines](std::string_view block) { lines.Read(block); });
  LinesLeft += lines.Lines();
  if (const Status read = InputChannel.CloseAll(); !read.Ok()) {
    StopRun(FaultText("Не удалось прочитать файл", InputPath, read.Reason(), kStopped));
  } else if (const Status opened = InputChannel.OpenForReading(InputPath); !opened.Ok()) {
    StopRun(FaultText("Не удалось снова открыть файл", InputPath, opened.Reason(), kStopped));
  }
}

void Form1::ReadWords() {
  SetStageCaption(Text("Считывание файла"));
  LinesTotal = LinesLeft;
  ProgressTitle progress(BaseCaption + Text("Считывание файла осталось "), LinesTotal);
  const auto showTitle = [this](const std::string& title) { screen_.SetTitle(title); };
  // Text that is not DOS is read as the Windows-1251 bytes it decodes into.
  TextDecoder decoder(InputEncoding);
  WordReader reader(
      *WordTable,
      [this, &progress, &showTitle](std::int64_t started) {
        LinesLeft = progress.LinesStarted(LinesLeft, started, showTitle);
      },
      decoder.Kind());
  ForEachBlock(InputChannel, [&reader, &decoder](std::string_view block) {
    reader.ReadBlock(decoder.Decode(block));
  });
  reader.ReadBlock(decoder.Finish());
  reader.EndText();
  if (const Status read = InputChannel.CloseAll(); !read.Ok()) {
    StopRun(FaultText("Не удалось прочитать файл", InputPath, read.Reason(), kStopped));
  }
}

void Form1::BuildTotals() {
  SetStageCaption(Text("Подготовка итогов"));
  Report report = BuildReport(*WordTable, LineBreak);
  ReportText += report.text;
  ReportShares = std::move(report.shares);
  screen_.HideWindow();
}

void Form1::SaveResults() {
  SetStageCaption(Text("Сохранение результатов"));
  const std::string resultsPath = ResultsFilePath(InputPath);
  const Status written = WriteResultsFile(resultsPath);
  screen_.HideWindow();
  if (!written.Ok()) {
    screen_.ShowMessage(Text("Кордива"), FaultText("Не удалось записать файл результатов",
                                                   resultsPath, written.Reason(), kReportFollows));
  }
  screen_.ShowReport(Text("Кордива"), ReportText, ReportShares);
  outcome_ = written.Ok() ? kResultsWritten : kResultsNotWritten;
  EndRun();
}

Status Form1::WriteResultsFile(const std::string& path) const {
  ReplacingFile file(path, InputPath);
  if (Status opened = file.Open(); !opened.Ok()) return opened;
  WriteResultsText(ReportText, *WordTable, [&file](std::string_view bytes) { file.Write(bytes); });
  return file.Commit();
}

void Form1::StopRun(const std::string& message, ExitStatus outcome) {
  screen_.HideWindow();
  outcome_ = outcome;
  screen_.ShowMessage(Text("Кордива"), message);
  EndRun();
}

void Form1::StopForLackOfMemory() {
  // The words and the report hold nearly all the memory of a run; without them the message
  // box has room.
  WordTable.reset();
  std::string().swap(ReportText);
  std::vector<LengthShare>().swap(ReportShares);
  static_cast<void>(InputChannel.CloseAll());
  try {
    StopRun(LackOfMemoryText(InputPath), kOutOfMemory);
  } catch (const std::bad_alloc&) {
    // Not even the message fits: the program's entry point tells it where it can.
    outcome_ = kOutOfMemory;
    outOfMemoryUntold_ = true;
    EndRun();
  }
}

void Form1::SetStageCaption(const std::string& text) {
  screen_.SetTitle(BaseCaption + text);
}

void Form1::EndRun() {
  // Every file is read by now or its failure told; closing only frees the channel.
  static_cast<void>(InputChannel.CloseAll());
  ended_ = true;
  screen_.EndProgram();
}
