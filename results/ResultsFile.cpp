#include "results/ResultsFile.h"

std::string ResultsFilePath(std::string_view inputPath) {
  return std::string(inputPath) + ".Кордива";
}

void ForEachResultsLine(std::string_view reportText, const WordTable& table,
                        const std::function<void(std::string_view)>& writeLine) {
  writeLine(reportText);
  writeLine("");
  writeLine("");
  const auto& slots = table.Slots();
  for (std::size_t length = 1; length < slots.size(); ++length) {
    const auto& words = slots[length].Words;
    for (std::size_t entry = 1; entry < words.size(); ++entry) writeLine(words[entry]);
  }
}
