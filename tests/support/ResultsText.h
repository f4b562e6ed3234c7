#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A results file read back into its parts.
struct ResultsText {
  struct LengthLine {
    double occurrences = 0;
    double share = 0;
    std::optional<std::string> example;
  };
  std::map<std::size_t, LengthLine> lengths;
  double average = 0;
  double total = 0;
  long long distinct = 0;
  // The report as the message box must show it: everything before the two empty lines.
  std::string report;
  std::vector<std::string> words;
};

// The parts of a results file in Windows-1251 with CR LF line ends; the reason it does not
// parse when it does not.
std::optional<ResultsText> ParseResultsText(std::string_view bytes, std::string& problem);

// A number as the report writes it: a sign position, then digits with at most one point.
std::optional<double> ParseReportNumber(std::string_view text);
