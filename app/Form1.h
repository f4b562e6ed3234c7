#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/EncodingChoice.h"
#include "app/ExitStatus.h"
#include "platform/Screen.h"
#include "platform/files/InputChannel.h"
#include "platform/files/Status.h"
#include "words/WordTable.h"

// The files and folders of a run on several files, as given. A single file (unless
// oneAsBatch) is the run on one file; a folder, several inputs or oneAsBatch make a batch: each
// file worked on as a run on it alone would, then one summary with the statistics of all.
struct BatchRequest {
  explicit BatchRequest(std::vector<std::string> paths, bool oneAsBatch = false)
      : inputs(std::move(paths)), oneAsBatch(oneAsBatch) {}
  std::vector<std::string> inputs;
  bool oneAsBatch;
};

// The program's one window and its run: every timer tick that is handled runs the next of six
// stages, from choosing the input file to showing the report and ending the program. A tick
// that arrives while a stage is running (also from inside one of its modal dialogs) starts
// nothing and is not counted. A stage that runs out of memory stops the run with a message.
class Form1 {
 public:
  // How the run ended, as the program's exit status: 0 only when the results file was written.
  using ExitStatus = ::ExitStatus;
  using enum ::ExitStatus;

  // Creates the window hidden and starts Timer1 on the given screen. With a file (from the
  // command line), stage 1 opens it at once, without the notice and the open dialog; without
  // one, or when it cannot be opened or is put aside, the file is chosen in the dialog. The
  // text is read in the encoding chosen as `encoding` says, in blocks of readBlockBytes.
  explicit Form1(Screen& screen, std::string file = {}, EncodingChoice encoding = {},
                 std::size_t readBlockBytes = InputChannel::kBlockBytes);
  // The same on the inputs of a batch. Without inputs: the run on the file chosen in the dialog.
  // A batch has no notice and no per-file report: every file is opened in turn, and after the
  // last, or once the screen asks to stop (Screen::StopRequested) after the file at hand, one
  // summary report tells each file and the statistics of all of them, read as one text.
  Form1(Screen& screen, const BatchRequest& batch, EncodingChoice encoding = {},
        std::size_t readBlockBytes = InputChannel::kBlockBytes);
  ~Form1();
  Form1(const Form1&) = delete;
  Form1& operator=(const Form1&) = delete;

  // The handler of Timer1's tick.
  void Timer1_Timer();

  std::int64_t Stage() const { return StageCounter; }
  ExitStatus Outcome() const { return outcome_; }
  // Memory ran out, and not even the message about it could be shown.
  bool OutOfMemoryUntold() const { return outOfMemoryUntold_; }
  const std::string& ChosenFile() const { return InputPath; }
  // The encoding the chosen file is read in, once stage 1 has chosen it.
  TextEncoding ChosenEncoding() const { return InputEncoding; }
  // A batch ended before its last file because the screen asked it to stop.
  bool StoppedEarly() const { return stoppedEarly_; }

 private:
  void RunStage();
  void ChooseInputFile();
  void PrepareWork();
  void CountLines();
  void ReadWords();
  void BuildTotals();
  void SaveResults();

  // A batch's first stage: the next file that can be opened and is to be read, or the summary
  // after the last.
  void ChooseBatchFile();
  bool OpenBatchFile(std::size_t index);
  // The question about text that is not DOS, asked once per encoding in a batch.
  std::size_t AnswerAboutEncoding(TextEncoding found);
  // A fault of the input after it was opened: the run stops, or a batch goes on with the next.
  void StopOnInputFault(std::string_view what, const std::string& reason);
  void SaveBatchResults();
  void EndBatch();

  void SetStageCaption(const std::string& text);
  void EndRun();

  // The paths chosen in the open dialog, one or several, asked again after every cancel.
  std::vector<std::string> ChooseFileNames();
  // The encoding the input just opened is to be read in, as encodingChoice_ says: given, found
  // by the check, or, where the check finds another than DOS, as the user answers. None when
  // the user chooses another file instead.
  std::optional<TextEncoding> EncodingToRead();
  // Writes the results file in place of any earlier one.
  Status WriteResultsFile(const std::string& path) const;
  // Tells why the run cannot go on and ends the program without writing results.
  void StopRun(const std::string& message, ExitStatus outcome = kRunStopped);
  // Frees the words and the report, tells that memory ran out and ends the program.
  void StopForLackOfMemory();

  // What a batch gathers (Form1.cpp); none in a run on one file.
  struct BatchState;
  std::unique_ptr<BatchState> batch_;
  bool stoppedEarly_ = false;

  Screen& screen_;
  bool stageRunning_ = false;
  bool ended_ = false;
  ExitStatus outcome_ = kRunStopped;
  bool outOfMemoryUntold_ = false;
  // The file given on the command line, until stage 1 has tried it.
  std::string givenFile_;
  EncodingChoice encodingChoice_;

  std::int64_t StageCounter = 0;
  std::string BaseCaption;
  std::string InputPath;
  TextEncoding InputEncoding = TextEncoding::kDos;
  std::int64_t LinesLeft = 0;
  std::int64_t LinesTotal = 0;
  std::string LineBreak;
  // Destroyed, without needing memory, when memory runs out.
  std::optional<::WordTable> WordTable{std::in_place};
  std::string ReportText;
  // The share of each word length, as the report gives it, for the report's picture.
  std::vector<LengthShare> ReportShares;
  ::InputChannel InputChannel;
};
