/*
 * Composes the user's messages about a fault and about a text that does not look like DOS. Each
 * message is built from UTF-8 pieces converted by Cp1251FromUtf8, with the path shown by PathText
 * and lines joined by kLineBreak. WriteOutOfMemoryText instead writes the out-of-memory message
 * straight to a stream, building no string.
 */
#include "app/FaultText.h"

#include <cerrno>
#include <cstring>

#include "app/PathText.h"
#include "platform/files/Status.h"
#include "results/ResultsFile.h"
#include "words/Cp1251.h"

namespace {

constexpr std::string_view kNotProcessed = "Не удалось обработать файл";
constexpr std::string_view kReason = "Причина: ";

void Put(std::FILE* out, std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), out);
}

}  // namespace

std::string FaultText(std::string_view what, const std::string& path, const std::string& reason,
                      std::string_view outcome) {
  std::string text = Cp1251FromUtf8(what);
  // The layout is: what failed, the path, a blank line, kReason with the reason, a blank line,
  // then the outcome.
  text.append(kLineBreak).append(PathText(path)).append(kLineBreak).append(kLineBreak);
  text.append(Cp1251FromUtf8(kReason)).append(Cp1251FromUtf8(reason));
  text.append(kLineBreak).append(kLineBreak).append(Cp1251FromUtf8(outcome));
  return text;
}

std::string NotDosText(const std::string& path, std::string_view encoding) {
  std::string text = Cp1251FromUtf8("Файл");
  text.append(kLineBreak).append(PathText(path)).append(kLineBreak);
  text.append(Cp1251FromUtf8("похож на текст в кодировке "))
      .append(Cp1251FromUtf8(encoding))
      .append(Cp1251FromUtf8(", а не DOS (CP866)."));
  text.append(kLineBreak).append(kLineBreak);
  text.append(Cp1251FromUtf8("Читать его как "))
      .append(Cp1251FromUtf8(encoding))
      .append(Cp1251FromUtf8(" (Enter), как текст DOS или выбрать другой файл (Esc)?"));
  return text;
}

std::vector<std::string> NotDosAnswers(std::string_view encoding) {
  // The order matches NotDosAnswer: index 0 is kReadAsFound, 1 is kReadAsDos and 2 is
  // kChooseAnotherFile.
  return {Cp1251FromUtf8("Читать как ") + Cp1251FromUtf8(encoding),
          Cp1251FromUtf8("Читать как DOS"), Cp1251FromUtf8("Другой файл")};
}

std::string LackOfMemoryText(const std::string& path) {
  return FaultText(kNotProcessed, path, Status::FromErrorNumber(ENOMEM).Reason(), kStopped);
}

void WriteOutOfMemoryText(std::FILE* out, const char* path) {
  Put(out, kNotProcessed);
  Put(out, "\n");
  if (path != nullptr && *path != '\0') {
    Put(out, path);
    Put(out, "\n");
  }
  // This blank line is written even when the path is left out.
  Put(out, "\n");
  Put(out, kReason);
  Put(out, std::strerror(ENOMEM));
  Put(out, "\n\n");
  Put(out, kStopped);
  Put(out, "\n");
  // Flushed at once, so the text is handed on before the caller goes on.
  std::fflush(out);
}
