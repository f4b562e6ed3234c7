/*
 * Reads a results file back into a ResultsText. The bytes are split at CR LF. Next come the
 * per-length lines, each optionally followed by an example line, then a six-line summary block,
 * and the remaining lines are the listed words. Numbers are parsed by ParseReportNumber, which
 * expects the report's sign position before the digits. The report is rebuilt from every line
 * before the summary's two trailing empty lines.
 */
#include "tests/support/ResultsText.h"

#include <charconv>

#include "words/Cp1251.h"

namespace {

bool TakePrefix(std::string_view& text, std::string_view prefix) {
  // substr clamps to the text, so a text shorter than the prefix simply fails the comparison.
  if (text.substr(0, prefix.size()) != prefix) return false;
  text.remove_prefix(prefix.size());
  return true;
}

bool TakeSuffix(std::string_view& text, std::string_view suffix) {
  if (text.size() < suffix.size() || text.substr(text.size() - suffix.size()) != suffix) {
    return false;
  }
  text.remove_suffix(suffix.size());
  return true;
}

// The number between a known beginning and end of a line.
std::optional<double> Framed(std::string_view line, std::string_view before,
                             std::string_view after) {
  if (!TakePrefix(line, before) || !TakeSuffix(line, after)) return std::nullopt;
  return ParseReportNumber(line);
}

// "Слов длинной N букв C штук. или S%" into its three numbers.
bool ParseLengthLine(std::string_view line, std::size_t& length, ResultsText::LengthLine& out) {
  // For "Слов длинной 3 букв 1 штук. или 33.33%", the pieces left are " 3", " 1" and " 33.33".
  // Each keeps its leading space, which ParseReportNumber takes as the sign position.
  if (!TakePrefix(line, Cp1251FromUtf8("Слов длинной")) || !TakeSuffix(line, "%")) return false;
  const std::string letters = Cp1251FromUtf8(" букв");
  const std::string pieces = Cp1251FromUtf8(" штук. или");
  const auto lettersAt = line.find(letters);
  const auto piecesAt = line.find(pieces);
  if (lettersAt == std::string_view::npos || piecesAt == std::string_view::npos) return false;
  const auto n = ParseReportNumber(line.substr(0, lettersAt));
  const auto count = ParseReportNumber(
      line.substr(lettersAt + letters.size(), piecesAt - lettersAt - letters.size()));
  const auto share = ParseReportNumber(line.substr(piecesAt + pieces.size()));
  // The length must be a whole number of at least 1, so " 2.5" or " 0" rejects the line.
  if (!n || !count || !share || *n < 1 || *n != static_cast<double>(static_cast<long long>(*n))) {
    return false;
  }
  length = static_cast<std::size_t>(*n);
  out.occurrences = *count;
  out.share = *share;
  return true;
}

std::vector<std::string_view> SplitLines(std::string_view bytes) {
  std::vector<std::string_view> lines;
  while (!bytes.empty()) {
    // The file is known to end in CR LF, since ParseResultsText checks that first, so the last
    // search still finds a pair.
    const auto end = bytes.find("\r\n");
    lines.push_back(bytes.substr(0, end));
    bytes.remove_prefix(end + 2);
  }
  return lines;
}

bool ParseSummary(const std::vector<std::string_view>& lines, std::size_t& at, ResultsText& out) {
  // The summary is an empty line, then the average, the total and the distinct count, then two
  // empty lines: 6 lines from `at`.
  if (lines.size() < at + 6 || !lines[at].empty()) return false;
  const auto average = Framed(lines[at + 1], Cp1251FromUtf8("Средняя длинна слова"), "");
  const auto total = Framed(lines[at + 2], Cp1251FromUtf8("Всего"), Cp1251FromUtf8(" слов"));
  std::string_view distinct = lines[at + 3];
  if (!average || !total || !TakeSuffix(distinct, Cp1251FromUtf8(" разных слов."))) return false;
  // The distinct count has no sign position. It must be plain digits filling the whole rest of the
  // line, and an empty rest fails.
  const auto [end, error] =
      std::from_chars(distinct.data(), distinct.data() + distinct.size(), out.distinct);
  if (distinct.empty() || error != std::errc() || end != distinct.data() + distinct.size()) {
    return false;
  }
  if (!lines[at + 4].empty() || !lines[at + 5].empty()) return false;
  out.average = *average;
  out.total = *total;
  at += 6;
  return true;
}

}  // namespace

std::optional<double> ParseReportNumber(std::string_view text) {
  // The first character is the sign position, ' ' or '-'. For example, " 33.33" gives 33.33, "-2"
  // gives -2, and "3" is rejected.
  if (text.size() < 2 || (text[0] != ' ' && text[0] != '-')) return std::nullopt;
  const std::string_view digits = text.substr(1);
  // Only digits and points may follow, with at least one digit and at most one point, so exponents
  // and a second sign are refused before from_chars.
  if (digits.find_first_not_of("0123456789.") != std::string_view::npos ||
      digits.find_first_of("0123456789") == std::string_view::npos ||
      digits.find('.') != digits.rfind('.')) {
    return std::nullopt;
  }
  double value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return text[0] == '-' ? -value : value;
}

std::optional<ResultsText> ParseResultsText(std::string_view bytes, std::string& problem) {
  if (!bytes.ends_with("\r\n")) {
    problem = "the file does not end with CR LF";
    return std::nullopt;
  }
  const auto lines = SplitLines(bytes);
  ResultsText out;
  std::size_t at = 0;
  std::size_t length = 0;
  ResultsText::LengthLine entry;
  // The length lines end at the first line that is not one; the summary must start there.
  while (at < lines.size() && ParseLengthLine(lines[at], length, entry)) {
    ++at;
    std::string_view example = at < lines.size() ? lines[at] : std::string_view();
    if (TakePrefix(example, Cp1251FromUtf8("    Например "))) {
      entry.example = std::string(example);
      ++at;
    }
    // The map keeps lengths sorted, so a new length that is not the largest so far was out of
    // order. A repeated length fails the insertion.
    if (!out.lengths.emplace(length, entry).second || out.lengths.rbegin()->first != length) {
      problem = "length " + std::to_string(length) + " is repeated or out of order";
      return std::nullopt;
    }
    // Resetting the entry keeps one length's example from passing on to the next.
    entry = {};
  }
  const std::size_t summaryAt = at;
  if (!ParseSummary(lines, at, out)) {
    problem = "the summary lines after line " + std::to_string(summaryAt) + " do not parse";
    return std::nullopt;
  }
  // The report stops 2 lines before `at`, leaving out the two empty lines. Lines are joined with
  // CR LF, with none after the last one.
  for (std::size_t line = 0; line + 2 < at; ++line) {
    out.report.append(lines[line]).append(line + 3 < at ? "\r\n" : "");
  }
  for (; at < lines.size(); ++at) out.words.emplace_back(lines[at]);
  return out;
}
