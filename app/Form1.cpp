#include "app/Form1.h"

#include <array>
#include <new>
#include <set>
#include <string_view>
#include <utility>

#include "app/BatchInputs.h"
#include "app/BatchSummary.h"
#include "app/FaultText.h"
#include "app/ProgressTitle.h"
#include "platform/files/FolderListing.h"
#include "platform/files/ReplacingFile.h"
#include "results/NumberText.h"
#include "results/Report.h"
#include "results/ResultsFile.h"
#include "words/Cp1251.h"
#include "words/JoinedText.h"
#include "words/TextDecoder.h"
#include "words/TextEncoding.h"
#include "words/WordReader.h"

namespace {

constexpr int kTickMilliseconds = 100;

std::string Text(std::string_view utf8) {
  return Cp1251FromUtf8(utf8);
}

constexpr std::size_t kEncodingCount = 6;

// Writes a results file for `keepPath`'s statistics in place of any earlier one.
Status WriteResults(const std::string& path, const std::string& keepPath,
                    std::string_view reportText, const WordTable& table) {
  ReplacingFile file(path, keepPath);
  if (Status opened = file.Open(); !opened.Ok()) return opened;
  WriteResultsText(reportText, table, [&file](std::string_view bytes) { file.Write(bytes); });
  return file.Commit();
}

// A folder's own name, without the separators that may end it as given.
std::string WithoutTrailingSeparators(std::string path) {
  while (path.size() > 1 && (path.back() == '/' || path.back() == '\\')) path.pop_back();
  return path;
}

// Hands every block of the open input to `read`, start to end.
template <class Read>
void ForEachBlock(InputChannel& channel, Read&& read) {
  for (auto block = channel.ReadBlock(); !block.empty(); block = channel.ReadBlock()) read(block);
}

}  // namespace

struct Form1::BatchState {
  BatchState(BatchInputs given, bool oneFolder) : inputs(std::move(given)) {
    // A folder given alone has all the files: its statistics are those of all.
    const std::size_t own = oneFolder ? 0 : inputs.folders.size();
    for (std::size_t folder = 0; folder < own; ++folder) {
      folderTexts.push_back(std::make_unique<JoinedText>());
    }
  }

  JoinedText& FolderText(std::size_t folder) {
    return folderTexts.empty() ? all : *folderTexts[folder];
  }

  BatchInputs inputs;
  std::size_t next = 0;
  // The folder given that the file at hand was found in.
  std::optional<std::size_t> folderAtHand;
  BatchSummary summary;
  JoinedText all;
  std::vector<std::unique_ptr<JoinedText>> folderTexts;
  // The answer about each encoding that is not DOS, once given.
  std::array<std::optional<std::size_t>, kEncodingCount> encodingAnswers;
  // The files whose results were written, to write them once.
  std::set<FileIdentity> written;
  bool failed = false;
};

Form1::Form1(Screen& screen, const BatchRequest& batch, EncodingChoice encoding,
             std::size_t readBlockBytes)
    : screen_(screen), encodingChoice_(encoding), InputChannel(readBlockBytes) {
  const std::vector<std::string>& inputs = batch.inputs;
  if (inputs.size() == 1 && !batch.oneAsBatch && !IsFolder(inputs.front())) {
    givenFile_ = inputs.front();
  } else if (!inputs.empty()) {
    const bool oneFolder = inputs.size() == 1 && IsFolder(inputs.front());
    batch_ = std::make_unique<BatchState>(ExpandInputs(inputs), oneFolder);
  }
  screen_.CreateMainWindow(Text("Работает кордива : "));
  screen_.StartTimer(kTickMilliseconds, [this] { Timer1_Timer(); });
}

Form1::~Form1() = default;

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
      if (batch_) {
        ChooseBatchFile();
      } else {
        ChooseInputFile();
      }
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
    if (given.empty()) {
      std::vector<std::string> chosen = ChooseFileNames();
      if (chosen.size() > 1) {
        // Several files chosen at once are a batch, as if given on the command line.
        batch_ = std::make_unique<BatchState>(ExpandInputs(chosen), false);
        ChooseBatchFile();
        return;
      }
      InputPath = std::move(chosen.front());
    } else {
      InputPath = std::exchange(given, {});
    }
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
  switch (AnswerAboutEncoding(found)) {
    case kReadAsFound:
      return found;
    case kReadAsDos:
      return TextEncoding::kDos;
    default:
      return std::nullopt;
  }
}

std::size_t Form1::AnswerAboutEncoding(TextEncoding found) {
  const std::string_view name = TextEncodingName(found);
  if (!batch_)
    return screen_.Ask(Text("Кордива"), NotDosText(InputPath, name), NotDosAnswers(name));
  std::optional<std::size_t>& answer = batch_->encodingAnswers[static_cast<std::size_t>(found)];
  if (!answer) {
    const std::string question =
        NotDosText(InputPath, name) + std::string(kLineBreak) + std::string(kLineBreak) +
        Text(
            "Ответ относится ко всем файлам в этой кодировке; «Другой файл» "
            "пропускает их.");
    answer = screen_.Ask(Text("Кордива"), question, NotDosAnswers(name));
  }
  return *answer;
}

std::vector<std::string> Form1::ChooseFileNames() {
  std::vector<std::string> paths;
  while (paths.empty()) paths = screen_.ChooseExistingFiles(Text("Загрузочный файл"));
  return paths;
}

void Form1::PrepareWork() {
  SetStageCaption(Text("Подготовка к работе"));
  screen_.ShowWindow();
  WordTable->ResetWordTable();
  // A batch's earlier file left its own.
  LinesLeft = 0;
  ReportText.clear();
  LineBreak = kLineBreak;
}

void Form1::CountLines() {
  SetStageCaption(Text("Расчёт размера файла"));
  TextLineCounter lines(InputEncoding);
  ForEachBlock(InputChannel, [&lines](std::string_view block) { lines.Read(block); });
  LinesLeft += lines.Lines();
  if (const Status read = InputChannel.CloseAll(); !read.Ok()) {
    StopOnInputFault("Не удалось прочитать файл", read.Reason());
  } else if (const Status opened = InputChannel.OpenForReading(InputPath); !opened.Ok()) {
    StopOnInputFault("Не удалось снова открыть файл", opened.Reason());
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
  // A batch reads the same text into the statistics of all its files, and of its folder's.
  std::vector<JoinedText*> joined;
  if (batch_) {
    joined.push_back(&batch_->all);
    if (batch_->folderAtHand && !batch_->folderTexts.empty()) {
      joined.push_back(&batch_->FolderText(*batch_->folderAtHand));
    }
  }
  const auto read = [&reader, &joined](std::string_view text) {
    reader.ReadBlock(text);
    for (JoinedText* text_ : joined) text_->Read(text);
  };
  for (JoinedText* text : joined) text->StartText(decoder.Kind());
  ForEachBlock(InputChannel,
               [&read, &decoder](std::string_view block) { read(decoder.Decode(block)); });
  read(decoder.Finish());
  reader.EndText();
  for (JoinedText* text : joined) text->EndText();
  if (const Status closed = InputChannel.CloseAll(); !closed.Ok()) {
    StopOnInputFault("Не удалось прочитать файл", closed.Reason());
  }
}

void Form1::BuildTotals() {
  SetStageCaption(Text("Подготовка итогов"));
  Report report = BuildReport(*WordTable, LineBreak);
  ReportText += report.text;
  ReportShares = std::move(report.shares);
  // A batch keeps its window up until the last file is done.
  if (!batch_) screen_.HideWindow();
}

void Form1::SaveResults() {
  if (batch_) {
    SaveBatchResults();
    return;
  }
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
  return WriteResults(path, InputPath, ReportText, *WordTable);
}

void Form1::ChooseBatchFile() {
  BatchState& batch = *batch_;
  const std::size_t count = batch.inputs.items.size();
  while (batch.next < count && !screen_.StopRequested()) {
    const std::size_t index = batch.next++;
    screen_.SetTitle(Text("Работает кордива : файл ") +
                     PlainNumberText(static_cast<std::int64_t>(index + 1)) + Text(" из ") +
                     PlainNumberText(static_cast<std::int64_t>(count)) + " : ");
    if (OpenBatchFile(index)) {
      BaseCaption = screen_.Title();
      return;
    }
  }
  EndBatch();
}

bool Form1::OpenBatchFile(std::size_t index) {
  BatchState& batch = *batch_;
  const BatchItem& item = batch.inputs.items[index];
  switch (item.kind) {
    case BatchItem::kLeftOut:
      batch.summary.AddLeftOut(item.path, item.reason);
      return false;
    case BatchItem::kUnreadableFolder:
      batch.summary.AddFailed(item.path, "не удалось прочитать папку", item.reason);
      batch.failed = true;
      return false;
    case BatchItem::kRead:
      break;
  }
  InputPath = item.path;
  batch.folderAtHand = item.folder;
  if (const Status opened = InputChannel.OpenForReading(InputPath); !opened.Ok()) {
    batch.summary.AddFailed(InputPath, "не удалось открыть файл", opened.Reason());
    batch.failed = true;
    return false;
  }
  const std::string_view start = InputChannel.Peek();
  std::optional<TextEncoding> encoding;
  if (item.folder && IsPlainlyNotText(start, start.size() == InputChannel::kPeekBytes)) {
    batch.summary.AddLeftOut(InputPath, "не текст (нулевой байт в начале)");
  } else if (encoding = EncodingToRead(); !encoding) {
    batch.summary.AddLeftOut(InputPath, "по ответу на вопрос о кодировке");
  }
  if (!encoding) {
    // Nothing was read yet: closing only frees the channel.
    static_cast<void>(InputChannel.CloseAll());
    return false;
  }
  InputEncoding = *encoding;
  return true;
}

void Form1::StopOnInputFault(std::string_view what, const std::string& reason) {
  if (!batch_) {
    StopRun(FaultText(what, InputPath, reason, kStopped));
    return;
  }
  static_cast<void>(InputChannel.CloseAll());
  batch_->summary.AddFailed(InputPath, what, reason);
  batch_->failed = true;
  StageCounter = 0;  // the next tick takes the next file
}

void Form1::SaveBatchResults() {
  SetStageCaption(Text("Сохранение результатов"));
  BatchState& batch = *batch_;
  const std::optional<FileIdentity> identity = IdentityOf(InputPath);
  const bool again = identity && batch.written.contains(*identity);
  batch.summary.AddCounted(InputPath, *WordTable, again);
  if (!again) {
    const std::string resultsPath = ResultsFilePath(InputPath);
    if (const Status written = WriteResultsFile(resultsPath); !written.Ok()) {
      batch.summary.AddFailed(resultsPath, "не удалось записать файл результатов",
                              written.Reason());
      batch.failed = true;
    } else if (identity) {
      batch.written.insert(*identity);
    }
  }
  StageCounter = 0;  // the next tick takes the next file
}

void Form1::EndBatch() {
  BatchState& batch = *batch_;
  for (; batch.next < batch.inputs.items.size(); ++batch.next) {
    batch.summary.AddNotDone(batch.inputs.items[batch.next].path);
    stoppedEarly_ = true;
  }
  screen_.SetTitle(Text("Работает кордива : Подготовка итогов"));
  batch.all.Finish();
  for (const auto& text : batch.folderTexts) text->Finish();
  for (std::size_t folder = 0; folder < batch.inputs.folders.size(); ++folder) {
    const std::string& folderPath = batch.inputs.folders[folder];
    const ::WordTable& table = batch.FolderText(folder).Table();
    const std::string resultsPath = ResultsFilePath(WithoutTrailingSeparators(folderPath));
    const Report report = BuildReport(table, kLineBreak);
    if (const Status written = WriteResults(resultsPath, folderPath, report.text, table);
        !written.Ok()) {
      batch.summary.AddFailed(resultsPath, "не удалось записать файл итогов папки",
                              written.Reason());
      batch.failed = true;
    }
  }
  Report totals = BuildReport(batch.all.Table(), kLineBreak);
  ReportText = batch.summary.Text() + std::string(kLineBreak) + Text("Все файлы вместе:") +
               std::string(kLineBreak) + totals.text;
  ReportShares = std::move(totals.shares);
  screen_.HideWindow();
  screen_.ShowReport(Text("Кордива"), ReportText, ReportShares);
  outcome_ = batch.failed || stoppedEarly_ ? kResultsNotWritten : kResultsWritten;
  EndRun();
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
  batch_.reset();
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
