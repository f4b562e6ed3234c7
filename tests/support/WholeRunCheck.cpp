/*
 * Runs Form1 end to end on a written input file through ScriptedScreen. It then checks the
 * screen's records, the results file beside the input and a reference count of the text. The form
 * lives only in an inner scope, and everything after it reads what the screen recorded and the
 * results file on disk. The file is parsed by ParseResultsText, and ReferenceCount is built with
 * the encoding ExpectedEncoding settles on. Each check returns an empty string when it holds and a
 * description otherwise, and the first description found is returned.
 */
#include "tests/support/WholeRunCheck.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include "app/Form1.h"
#include "platform/headless/ScriptedScreen.h"
#include "tests/support/ReferenceCount.h"
#include "tests/support/ResultsText.h"
#include "tests/support/TempDir.h"
#include "words/CharClass.h"
#include "words/Cp1251.h"
#include "words/TextEncoding.h"
#include "words/WordTable.h"

namespace {

std::string ProgressProblem(const std::vector<std::string>& titles) {
  // Titles without the reading-progress marker are skipped. After the marker the share must end in
  // '%' and parse, in the report's number format, to a value from 0 to 100.
  const std::string marker = Cp1251FromUtf8("Считывание файла осталось ");
  for (const std::string& title : titles) {
    const auto at = title.find(marker);
    if (at == std::string::npos) continue;
    std::string_view share = std::string_view(title).substr(at + marker.size());
    if (!share.ends_with("%")) return "progress title without %: " + Utf8FromCp1251(title);
    share.remove_suffix(1);
    const auto value = ParseReportNumber(share);
    if (!value || *value < 0 || *value > 100)
      return "progress share out of range: " + Utf8FromCp1251(title);
  }
  return {};
}

std::string LengthProblem(const ResultsText& results, const ReferenceCount& reference) {
  std::map<std::size_t, long long> counted;
  double sum = 0;
  for (const auto& [length, line] : results.lengths) {
    counted[length] = static_cast<long long>(line.occurrences);
    sum += line.occurrences;
    // A share is its count over the total times 100, rounded in the report to two places, so the
    // tolerance of 0.0051 lets rounding pass. For example, 1 of 3 gives 33.333…, and the report's
    // 33.33 is 0.0033 away.
    const double expected = line.occurrences / results.total * 100;
    if (!(line.share >= 0 && line.share <= 100 && std::fabs(line.share - expected) <= 0.0051)) {
      return "length " + std::to_string(length) + ": share does not match its count";
    }
    const auto& words =
        reference.words.contains(length) ? reference.words.at(length) : std::vector<std::string>{};
    // An example line appears only for a length met once. Its word must then be the reference's
    // one distinct word of that length.
    const bool single = line.occurrences == 1;
    if (single != line.example.has_value() || (single && words != std::vector{*line.example})) {
      return "length " + std::to_string(length) + ": example line wrong";
    }
  }
  // Counts are whole numbers, so adding them as doubles gives the total exactly.
  if (sum != results.total) return "the per-length counts do not add up to the total";
  if (counted != reference.occurrences) return "the per-length counts differ from the reference";
  return {};
}

std::string WordsProblem(const ResultsText& results, const ReferenceCount& reference) {
  if (results.distinct != static_cast<long long>(results.words.size())) {
    return "the distinct count is not the number of listed words";
  }
  std::vector<std::string> expected;
  // The expected list runs through the lengths in ascending order and, within one length, the
  // words in the order first met.
  for (const auto& [length, words] : reference.words) {
    expected.insert(expected.end(), words.begin(), words.end());
  }
  if (results.words != expected) return "the word list differs from the reference";
  for (const std::string& word : results.words) {
    if (word.empty() || CapitalizeWord(word) != word || !results.lengths.contains(word.size())) {
      return "listed word not capitalised or not under its length: " + Utf8FromCp1251(word);
    }
    for (const char ch : word) {
      if (!IsWordChar(static_cast<unsigned char>(ch))) return "listed word has a non-letter";
    }
  }
  return {};
}

std::string AverageProblem(const ResultsText& results) {
  // With no words, the average must be exactly 0.
  if (results.lengths.empty()) return results.average == 0 ? "" : "average of no words is not 0";
  // An average of word lengths lies between the smallest and largest length present, with 0.005
  // allowed for rounding.
  const double low = static_cast<double>(results.lengths.begin()->first);
  const double high = static_cast<double>(results.lengths.rbegin()->first);
  if (results.average < low - 0.005 || results.average > high + 0.005)
    return "average out of range";
  return {};
}

// The encoding a run must have read the text in.
TextEncoding ExpectedEncoding(std::string_view text, EncodingChoice encoding) {
  const std::size_t peek = InputChannel::kPeekBytes;
  const std::string_view start = text.substr(0, peek);
  // Without a given encoding, the encoding is found from the first kPeekBytes bytes and whether
  // more follow. A question is answered with its default, so asking ends the same way.
  if (encoding.way != EncodingChoice::kGiven) return TextEncodingOf(start, text.size() > peek);
  const bool utf16 =
      encoding.given == TextEncoding::kUtf16Le || encoding.given == TextEncoding::kUtf16Be;
  // A given UTF-16 takes its byte order from the start of the text.
  return utf16 ? Utf16ByteOrderOf(start) : encoding.given;
}

}  // namespace

std::vector<EncodingChoice> EveryEncodingChoice() {
  // Asking and taking the encoding as found come first, then one choice for each encoding listed
  // below it.
  std::vector<EncodingChoice> choices = {{EncodingChoice::kAsk}, {EncodingChoice::kAsFound}};
  for (const TextEncoding encoding :
       {TextEncoding::kDos, TextEncoding::kKoi8r, TextEncoding::kWindows1251, TextEncoding::kUtf8,
        TextEncoding::kUtf16Le}) {
    choices.push_back({EncodingChoice::kGiven, encoding});
  }
  return choices;
}

std::string CheckWholeRun(std::string_view text, const std::filesystem::path& folder,
                          std::size_t readBlockBytes, EncodingChoice encoding) {
  const std::string input = (folder / "input.txt").string();
  // The file is truncated, so a folder used for an earlier run holds only this text.
  std::ofstream(input, std::ios::binary | std::ios::trunc)
      .write(text.data(), static_cast<std::streamsize>(text.size()));
  ScriptedScreen screen;
  screen.dialogAnswers = {input};
  const TextEncoding expected = ExpectedEncoding(text, encoding);
  {
    // The form is destroyed at the end of this block, before the screen's records and the results
    // file are examined.
    Form1 form(screen, {}, encoding, readBlockBytes);
    screen.RunToEnd();
    if (form.Stage() != 6) return "the run ended in stage " + std::to_string(form.Stage());
    if (form.ChosenEncoding() != expected) return "read in another encoding than expected";
  }
  // A start that looks like another encoding than DOS is asked about, only when asking.
  const bool asked = encoding.way == EncodingChoice::kAsk && expected != TextEncoding::kDos;
  if (screen.questions.size() != (asked ? 1u : 0u)) return "expected a question where asked only";
  // Besides any question, exactly two messages are expected: the notice and the report.
  if (screen.messages.size() != 2 + screen.questions.size()) {
    return "expected the notice, any question and the report only";
  }
  if (auto problem = ProgressProblem(screen.titles); !problem.empty()) return problem;

  std::string problem;
  const auto results = ParseResultsText(ReadFileBytes(input + ".Кордива"), problem);
  if (!results) return "results file: " + problem;
  // The report box is the last message, and it must match the file's report byte for byte.
  if (screen.messages.back().text != results->report) return "the report box differs from the file";
  // The picture's shares are the report's.
  if (screen.reportShares.size() != results->lengths.size()) return "a share for every length";
  // Picture shares are compared in order with the lengths in ascending order, and each percent
  // must equal the report's share exactly.
  auto line = results->lengths.begin();
  for (const LengthShare& share : screen.reportShares) {
    if (static_cast<std::size_t>(share.length) != line->first ||
        share.percent != line->second.share) {
      return "the shares of the picture differ from the report's";
    }
    ++line;
  }
  // The reference reads the text in the expected encoding, the same one the run was checked to
  // have used.
  const ReferenceCount reference = CountEncodedReference(text, expected);
  for (auto check : {LengthProblem(*results, reference), WordsProblem(*results, reference),
                     AverageProblem(*results)}) {
    if (!check.empty()) return check;
  }
  return {};
}
