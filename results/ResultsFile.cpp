#include "results/ResultsFile.h"

std::string ResultsFilePath(std::string_view inputPath) {
  return std::string(inputPath) + ".Кордива";
}

void ForEachResultsLine(std::string_view reportText, const WordTable& table,
                        const std::function<void(std::string_view)>& writeLine) {
  writeLine(reportText);
  writeLine("");
  writeLine("");
  table.ForEachUsedSlot([&writeLine](std::size_t /*length*/, const LengthSlot& slot) {
    for (std::size_t entry = 1; entry < slot.Words.size(); ++entry) writeLine(slot.Words[entry]);
  });
}
