/*
 * Plays the part of a display for scripted runs. Dialog and question answers are taken from the
 * front of their queues, and every box shown is appended to the public record vectors. Ticks reach
 * the stored timer callback only through Tick or RunToEnd, or, when ticksInsideModals is set, from
 * inside each modal call before it returns its answer. Setting a title can fire the one-shot
 * actions registered with AtTitle.
 */
#include "platform/headless/ScriptedScreen.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

void ScriptedScreen::Tick() {
  // Once ended is set no tick is delivered, so nothing runs after EndProgram.
  if (onTick_ && !ended) onTick_();
}

void ScriptedScreen::RunToEnd(int maxTicks) {
  for (int tick = 0; tick < maxTicks && !ended; ++tick) Tick();
  // With maxTicks 20, a run that ends on its third tick returns after three calls; one still
  // running after 20 ticks throws.
  if (!ended) throw std::runtime_error("the run did not end");
}

void ScriptedScreen::CreateMainWindow(const std::string& title) {
  createdTitle = title;
  title_ = title;
  visible = false;
}

void ScriptedScreen::StartTimer(int intervalMs, std::function<void()> onTick) {
  timerInterval = intervalMs;
  onTick_ = std::move(onTick);
}

void ScriptedScreen::SetTitle(const std::string& title) {
  title_ = title;
  ++titleCount;
  if (recordTitles) titles.push_back(title);
  for (auto& [text, action] : titleActions_) {
    // std::exchange empties the action before calling it, so it fires only once, even when it sets
    // the same title again.
    if (text == title && action) std::exchange(action, nullptr)();
  }
}

void ScriptedScreen::AtTitle(std::string title, std::function<void()> action) {
  titleActions_.emplace_back(std::move(title), std::move(action));
}

void ScriptedScreen::ShowMessage(const std::string& title, const std::string& text) {
  messages.push_back({title, text});
  TickFromModal();
}

std::size_t ScriptedScreen::Ask(const std::string& title, const std::string& text,
                                const std::vector<std::string>& answers) {
  messages.push_back({title, text});
  questions.push_back({title, text});
  offeredAnswers.push_back(answers);
  TickFromModal();
  if (askAnswers.empty()) return 0;
  const std::size_t answer = askAnswers.front();
  askAnswers.pop_front();
  if (answer >= answers.size()) throw std::runtime_error("the question has no such answer");
  return answer;
}

void ScriptedScreen::ShowReport(const std::string& title, const std::string& text,
                                const std::vector<LengthShare>& shares) {
  reportShares = shares;
  ShowMessage(title, text);
}

std::string ScriptedScreen::ChooseExistingFile(const std::string& title) {
  dialogTitles.push_back(title);
  TickFromModal();
  if (dialogAnswers.empty()) throw std::runtime_error("the open dialog has no more answers");
  std::string answer = std::move(dialogAnswers.front());
  dialogAnswers.pop_front();
  return answer;
}

std::vector<std::string> ScriptedScreen::ChooseExistingFiles(const std::string& title) {
  const std::string answer = ChooseExistingFile(title);
  std::vector<std::string> paths;
  for (std::size_t start = 0; start < answer.size();) {
    // find returns npos when no NUL follows, and min turns that into the string's end. "a\0b"
    // gives "a" then "b"; an empty answer gives no paths at all.
    const std::size_t end = std::min(answer.find('\0', start), answer.size());
    paths.push_back(answer.substr(start, end - start));
    start = end + 1;
  }
  return paths;
}

void ScriptedScreen::TickFromModal() {
  if (ticksInsideModals) Tick();
}
