/*
 * Names a results file by appending ".Кордива" to its input path. It writes the file's content
 * through a callback the caller gives: the report, three line breaks, then each used slot's words
 * from index 1, one per line.
 */
#include "results/ResultsFile.h"

std::string ResultsFilePath(std::string_view inputPath) {
  return std::string(inputPath) + ".Кордива";
}

bool IsResultsFileName(std::string_view name) {
  // A name counts as a results file's when it ends with the suffix that ResultsFilePath adds to an
  // empty path.
  return name.ends_with(ResultsFilePath(""));
}

void WriteResultsText(std::string_view reportText, const WordTable& table,
                      const std::function<void(std::string_view)>& write) {
  write(reportText);
  write(kLineBreak);
  write(kLineBreak);
  write(kLineBreak);
  table.ForEachUsedSlot([&write](std::size_t /*length*/, const LengthSlot& slot) {
    for (std::size_t entry = 1; entry < slot.Words.size(); ++entry) {
      write(slot.Words[entry]);
      write(kLineBreak);
    }
  });
}
