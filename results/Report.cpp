/*
 * Builds the report by walking the table's used slots twice: first to total the occurrences, then
 * to write each length's line and share while summing letters and words for the average. Each
 * share is computed once and both pushed into built.shares and written into the text, so the
 * picture and the lines agree.
 */
#include "results/Report.h"

#include "results/NumberText.h"
#include "words/Cp1251.h"

Report BuildReport(const WordTable& table, std::string_view lineBreak) {
  const std::string lengthLine = Cp1251FromUtf8("Слов длинной");
  const std::string letters = Cp1251FromUtf8(" букв");
  const std::string piecesOr = Cp1251FromUtf8(" штук. или");
  const std::string example = Cp1251FromUtf8("    Например ");

  double total = 0;
  // Every share needs this total, so it is counted before any line is written.
  table.ForEachUsedSlot(
      [&total](std::size_t /*length*/, const LengthSlot& slot) { total += slot.Occurrences; });

  Report built;
  std::string& report = built.text;
  double letterSum = 0;
  double wordSum = 0;
  table.ForEachUsedSlot([&](std::size_t length, const LengthSlot& slot) {
    // With an empty table this callback never runs, so a total of 0 never reaches the division.
    const double share = PercentShare(slot.Occurrences, total);
    built.shares.push_back({static_cast<std::int64_t>(length), share});
    report.append(lengthLine)
        .append(SignedNumberText(static_cast<double>(length)))
        .append(letters)
        .append(SignedNumberText(slot.Occurrences))
        .append(piecesOr)
        .append(SignedNumberText(share))
        .append("%")
        .append(lineBreak);
    // The example word is read from index 1, where WriteResultsText also starts each slot's words.
    if (slot.Occurrences == 1) report.append(example).append(slot.Words[1]).append(lineBreak);
    letterSum += slot.Occurrences * static_cast<double>(length);
    wordSum += slot.Occurrences;
  });

  report.append(lineBreak)
      .append(Cp1251FromUtf8("Средняя длинна слова"))
      .append(SignedNumberText(AverageOfTwoDecimals(letterSum, wordSum)))
      .append(lineBreak);
  report.append(Cp1251FromUtf8("Всего"))
      .append(SignedNumberText(wordSum))
      .append(Cp1251FromUtf8(" слов"))
      .append(lineBreak);
  // The last line gets no lineBreak.
  report.append(PlainNumberText(table.CountDistinctWords()))
      .append(Cp1251FromUtf8(" разных слов."));
  return built;
}
