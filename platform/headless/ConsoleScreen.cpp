/*
 * Turns the run's screen calls into console output. Reports go to the out stream; messages, and
 * the answer a question takes, go to the error stream. Every text passes through ConsoleText and
 * is flushed at once. Run calls the stored timer callback in a tight loop until EndProgram sets
 * ended_, then reports whether the out stream failed.
 */
#include "platform/headless/ConsoleScreen.h"

#include <stdexcept>
#include <utility>

#include "words/Cp1251.h"

namespace {

// UTF-8 of Windows-1251 text, CR LF made LF, ending in a line end.
std::string ConsoleText(const std::string& text) {
  std::string utf8;
  for (const char c : Utf8FromCp1251(text)) {
    if (c != '\r') utf8 += c;
  }
  // An empty text still yields one line end, so every message ends its own line.
  if (utf8.empty() || utf8.back() != '\n') utf8 += '\n';
  return utf8;
}

void Put(std::FILE* out, const std::string& text) {
  std::fwrite(text.data(), 1, text.size(), out);
  std::fflush(out);
}

}  // namespace

ConsoleScreen::ConsoleScreen(std::FILE* out, std::FILE* errors) : out_(out), errors_(errors) {}

bool ConsoleScreen::Run() {
  while (!ended_ && onTick_) onTick_();
  // Flushing first makes a failure of the buffered writes show up in ferror as well.
  return std::fflush(out_) == 0 && std::ferror(out_) == 0;
}

void ConsoleScreen::StartTimer(int /*intervalMs*/, std::function<void()> onTick) {
  onTick_ = std::move(onTick);
}

void ConsoleScreen::ShowMessage(const std::string& /*title*/, const std::string& text) {
  Put(errors_, "kordiva: " + ConsoleText(text));
}

std::size_t ConsoleScreen::Ask(const std::string& title, const std::string& text,
                               const std::vector<std::string>& answers) {
  ShowMessage(title, text);
  if (!answers.empty()) Put(errors_, "kordiva: -> " + ConsoleText(answers.front()));
  return 0;
}

void ConsoleScreen::ShowReport(const std::string& /*title*/, const std::string& text,
                               const std::vector<LengthShare>& /*shares*/) {
  Put(out_, ConsoleText(text));
}

std::string ConsoleScreen::ChooseExistingFile(const std::string& /*title*/) {
  throw std::logic_error("no open dialog without a window");
}
