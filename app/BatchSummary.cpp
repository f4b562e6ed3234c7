/*
 * Builds the batch summary one line at a time. Each Add method forms the text after the path in
 * Windows-1251. AddLine then prefixes the path as PathText shows it, ends the line with kLineBreak
 * and appends it to text_.
 */
#include "app/BatchSummary.h"

#include "app/PathText.h"
#include "results/NumberText.h"
#include "results/ResultsFile.h"
#include "words/Cp1251.h"

void BatchSummary::AddCounted(const std::string& path, const WordTable& table, bool again) {
  double words = 0;
  double letters = 0;
  table.ForEachUsedSlot([&](std::size_t length, const LengthSlot& slot) {
    words += slot.Occurrences;
    // Letters are occurrences times length: 3 words of length 4 and 1 of length 2 give 4 words and
    // 14 letters, whose average is taken next.
    letters += slot.Occurrences * static_cast<double>(length);
  });
  std::string line = PlainNumberText(static_cast<std::int64_t>(words)) + Cp1251FromUtf8(" слов, ") +
                     PlainNumberText(table.CountDistinctWords()) +
                     Cp1251FromUtf8(" разных, средняя длинна слова") +
                     SignedNumberText(AverageOfTwoDecimals(letters, words));
  if (again)
    line +=
        Cp1251FromUtf8(" (файл задан ещё раз: посчитан снова, результаты не записаны повторно)");
  AddLine(path, line);
}

void BatchSummary::AddFailed(const std::string& path, std::string_view what,
                             std::string_view reason) {
  std::string line(what);
  line.append(": ").append(reason);
  // The whole line is converted at once, so `what` and `reason` must both be UTF-8.
  AddLine(path, Cp1251FromUtf8(line));
}

void BatchSummary::AddLeftOut(const std::string& path, std::string_view reason) {
  std::string line("пропущен: ");
  line.append(reason);
  AddLine(path, Cp1251FromUtf8(line));
}

void BatchSummary::AddNotDone(const std::string& path) {
  AddLine(path, Cp1251FromUtf8("не обработан: работа остановлена"));
}

void BatchSummary::AddLine(const std::string& path, const std::string& rest) {
  // `rest` is appended as it comes, so every caller converts it to Windows-1251 first.
  text_.append(PathText(path)).append(" : ").append(rest).append(kLineBreak);
}
