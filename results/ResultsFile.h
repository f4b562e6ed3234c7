#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "words/WordTable.h"

// The results file lies beside the input: its full path with ".Кордива" appended (the suffix
// in UTF-8, the file system's encoding of names).
std::string ResultsFilePath(std::string_view inputPath);

// The lines of the results file, each without its line end, in order: the report, two empty
// lines, then the distinct words, shortest length first, first-met order within a length.
void ForEachResultsLine(std::string_view reportText, const WordTable& table,
                        const std::function<void(std::string_view)>& writeLine);
