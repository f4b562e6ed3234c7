#include "tests/support/ReferenceCount.h"

#include <set>

#include "words/CharClass.h"
#include "words/WordTable.h"

namespace {

// Lines end at CR or CR LF; a lone LF is an ordinary byte; no empty line after a final end.
std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find('\r', start);
    if (end == std::string_view::npos) {
      lines.emplace_back(text.substr(start));
      break;
    }
    lines.emplace_back(text.substr(start, end - start));
    start = end + 1;
    if (start < text.size() && text[start] == '\n') ++start;
  }
  return lines;
}

class Collector {
 public:
  explicit Collector(ReferenceCount& count) : count_(count) {}

  void Add(const std::string& word) {
    const std::string capitalized = CapitalizeWord(word);
    const std::size_t n = word.size();
    const std::string key = n > 3 ? capitalized.substr(0, n - 2) : capitalized;
    ++count_.occurrences[n];
    if (keys_[n].insert(key).second) count_.words[n].push_back(capitalized);
  }

 private:
  ReferenceCount& count_;
  std::map<std::size_t, std::set<std::string>> keys_;
};

}  // namespace

ReferenceCount CountReference(std::string_view text) {
  ReferenceCount count;
  Collector collector(count);
  std::string word;
  unsigned char lastCode = 0;
  const std::vector<std::string> lines = SplitLines(text);
  count.lines = static_cast<long long>(lines.size());
  for (const std::string& line : lines) {
    for (std::size_t i = 0; i < line.size(); ++i) {
      const unsigned char ch = RecodeChar(static_cast<unsigned char>(line[i]));
      lastCode = ch;
      const bool isLast = i + 1 == line.size();
      if (ch == kHyphen && isLast) continue;
      if (IsWordChar(ch)) {
        word += static_cast<char>(ch);
      } else if (!word.empty()) {
        collector.Add(word);
        word.clear();
      }
    }
    if (!word.empty() && lastCode != kHyphen) {
      collector.Add(word);
      word.clear();
    }
  }
  return count;
}
