#include "tests/faults/FaultRun.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <sstream>
#include <system_error>

#include "app/Form1.h"
#include "tests/faults/ChildProcess.h"
#include "words/Cp1251.h"

namespace {

std::string Fault(const std::string& what, const std::string& path, const std::string& reason,
                  const std::string& outcome) {
  return what + "\r\n" + path + "\r\n\r\nПричина: " + reason + "\r\n\r\n" + outcome;
}

const std::string kStopped = "Работа прекращена, результаты не записаны.";
const std::string kReportFollows = "Результаты не сохранены, отчёт будет показан на экране.";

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
  run.exitStatus = form.Outcome();
  run.ended = screen.ended;
  run.visibleAtEnd = screen.visible;
  run.dialogs = screen.dialogTitles.size();
  for (const auto& message : screen.messages) run.messages.push_back(Utf8FromCp1251(message.text));
  for (const auto& title : screen.titles) run.titles.push_back(Utf8FromCp1251(title));
  return run;
}

FaultRun RunProgramAs(uid_t user, gid_t group, std::deque<std::string> answers) {
  constexpr int kNotThatUser = 98;
  ChildProcess child([&](int output) {
    if (::setgroups(0, nullptr) != 0 || ::setresgid(group, group, group) != 0 ||
        ::setresuid(user, user, user) != 0) {
      return kNotThatUser;
    }
    const FaultRun run = RunProgram(std::move(answers));
    // The messages, each after its length, for the parent to read back.
    std::string told;
    for (const std::string& message : run.messages) {
      told.append(std::to_string(message.size())).append(1, '\n').append(message);
    }
    return ::write(output, told.data(), told.size()) == static_cast<ssize_t>(told.size())
               ? run.exitStatus
               : kNotThatUser;
  });
  std::istringstream told(child.Output());
  const int status = child.Wait();
  FaultRun run;
  if (WIFEXITED(status) && WEXITSTATUS(status) != kNotThatUser)
    run.exitStatus = WEXITSTATUS(status);
  std::size_t size = 0;
  while (told >> size && told.ignore(1)) {
    std::string message(size, '\0');
    told.read(message.data(), static_cast<std::streamsize>(size));
    run.messages.push_back(std::move(message));
  }
  return run;
}

std::string StageTitle(const std::string& stageUtf8) {
  return Cp1251FromUtf8("Работает кордива : " + stageUtf8);
}

std::string Reason(int errorNumber) {
  return std::error_code(errorNumber, std::generic_category()).message();
}

std::string OpenFailedText(const std::string& path, int errorNumber) {
  return Fault("Не удалось открыть файл", path, Reason(errorNumber), "Выберите другой файл.");
}

std::string ReadFailedText(const std::string& path, int errorNumber) {
  return Fault("Не удалось прочитать файл", path, Reason(errorNumber), kStopped);
}

std::string ReopenFailedText(const std::string& path, int errorNumber) {
  return ReopenFailedText(path, Reason(errorNumber));
}

std::string ReopenFailedText(const std::string& path, const std::string& reason) {
  return Fault("Не удалось снова открыть файл", path, reason, kStopped);
}

std::string WriteFailedText(const std::string& resultsPath, int errorNumber) {
  return WriteFailedText(resultsPath, Reason(errorNumber));
}

std::string WriteFailedText(const std::string& resultsPath, const std::string& reason) {
  return Fault("Не удалось записать файл результатов", resultsPath, reason, kReportFollows);
}

std::string OutOfMemoryText(const std::string& path) {
  return Fault("Не удалось обработать файл", path, Reason(ENOMEM), kStopped);
}

std::string DistinctWords(std::size_t count) {
  // DOS а-п and р-я: 32 letters, five of them varying, the last two the same everywhere.
  constexpr auto kLetter = [](std::size_t digit) {
    return static_cast<char>(digit < 16 ? 0xA0 + digit : 0xE0 + digit - 16);
  };
  std::string text;
  text.reserve(count * 8 + count / 10 * 2);
  for (std::size_t word = 0; word < count; ++word) {
    std::size_t rest = word;
    for (int place = 0; place < 5; ++place, rest /= 32) text += kLetter(rest % 32);
    text += "\xAE\xA9";
    text += word % 10 == 9 ? "\r\n" : " ";
  }
  return text;
}
