#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "words/WordTable.h"

// How every line of the report and of the results file ends: CR LF, as in the message boxes
// that show the report.
inline constexpr std::string_view kLineBreak = "\r\n";

// The results file lies beside the input: its full path with ".Кордива" appended (the suffix
// in UTF-8, the file system's encoding of names).
std::string ResultsFilePath(std::string_view inputPath);

// Whether a file name (UTF-8) is that of a results file: one that ends with ".Кордива". The open
// dialogs leave such files out, since they lie beside the inputs and are never an input.
bool IsResultsFileName(std::string_view name);

// Every byte of the results file, in order, handed to `write` piece by piece: the report, two
// empty lines, then the distinct words, shortest length first and in first-met order within a
// length, each on a line of its own. Every line ends in CR LF; nothing else is written.
void WriteResultsText(std::string_view reportText, const WordTable& table,
                      const std::function<void(std::string_view)>& write);
