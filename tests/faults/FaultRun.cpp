#include "tests/faults/FaultRun.h"

#include <system_error>

#include "app/Form1.h"
#include "words/Cp1251.h"

namespace {

std::string Fault(const std::string& what, const std::string& path, int errorNumber,
                  const std::string& outcome) {
  return what + "\r\n" + path + "\r\n\r\nПричина: " + Reason(errorNumber) + "\r\n\r\n" + outcome;
}

const std::string kStopped = "Работа прекращена, результаты не записаны.";

}  // namespace

FaultRun RunProgram(std::deque<std::string> answers,
                    const std::function<void(ScriptedScreen&)>& prepare) {
  ScriptedScreen screen;
  screen.dialogAnswers = std::move(answers);
  if (prepare) prepare(screen);
  Form1 form(screen);
  screen.RunToEnd();
  FaultRun run;
  run.stage = form.Stage();
  run.ended = screen.ended;
  run.visibleAtEnd = screen.visible;
  run.dialogs = screen.dialogTitles.size();
  for (const auto& message : screen.messages) run.messages.push_back(Utf8FromCp1251(message.text));
  for (const auto& title : screen.titles) run.titles.push_back(Utf8FromCp1251(title));
  return run;
}

std::string StageTitle(const std::string& stageUtf8) {
  return Cp1251FromUtf8("Работает кордива : " + stageUtf8);
}

std::string Reason(int errorNumber) {
  return std::error_code(errorNumber, std::generic_category()).message();
}

std::string OpenFailedText(const std::string& path, int errorNumber) {
  return Fault("Не удалось открыть файл", path, errorNumber, "Выберите другой файл.");
}

std::string ReadFailedText(const std::string& path, int errorNumber) {
  return Fault("Не удалось прочитать файл", path, errorNumber, kStopped);
}

std::string ReopenFailedText(const std::string& path, int errorNumber) {
  return Fault("Не удалось снова открыть файл", path, errorNumber, kStopped);
}

std::string WriteFailedText(const std::string& resultsPath, int errorNumber) {
  return Fault("Не удалось записать файл результатов", resultsPath, errorNumber,
               "Результаты не сохранены, отчёт будет показан на экране.");
}
