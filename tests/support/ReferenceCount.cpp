/*
 * Works out, the slow way, what a text must give so that faster code can be compared against it.
 * The whole text is first split into lines. Each byte is then recoded from DOS, or taken as a
 * Windows-1251 code, and judged a letter or not; runs of letters become words that Collector
 * tallies by length. Text in KOI8-R, UTF-8 or UTF-16 is first turned into Windows-1251 by
 * PlainlyDecoded, which sends each character through Decoded. A hyphen that ends a line is
 * dropped, and the word before it carries on into the next line.
 */
#include "tests/support/ReferenceCount.h"

#include <set>

#include "tests/support/EncodedText.h"
#include "words/CharClass.h"
#include "words/Utf8.h"
#include "words/WordTable.h"

namespace {

// DOS: lines end at CR or CR LF, and a lone LF is an ordinary byte. Any other kind: at CR, LF or
// CR LF. No empty line after a final end.
std::vector<std::string> SplitLines(std::string_view text, TextKind kind) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    // DOS splits only at CR, so in "A\nB" the LF stays inside one line; other kinds give two
    // lines, "A" and "B".
    const std::size_t end = text.find_first_of(kind == TextKind::kDos ? "\r" : "\r\n", start);
    if (end == std::string_view::npos) {
      lines.emplace_back(text.substr(start));
      break;
    }
    lines.emplace_back(text.substr(start, end - start));
    start = end + 1;
    // The LF of a CR LF pair is skipped so the pair ends only one line: "A\r\nB" gives 2 lines,
    // not 3.
    if (text[end] == '\r' && start < text.size() && text[start] == '\n') ++start;
  }
  return lines;
}

// A letter of text that is not DOS: Latin, Ё, ё and А..я of Windows-1251.
bool IsDecodedLetter(unsigned char code) {
  return (code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z') || code == 168 ||
         code == 184 || code >= 192;
}

char Decoded(char32_t c) {
  if (c < 0x80) return static_cast<char>(c);
  // А..я occupy a single run in both tables, so one offset maps them: U+0416 gives 0x16 + 192 =
  // 214.
  if (c >= 0x0410 && c <= 0x044F) return static_cast<char>(c - 0x0410 + 192);
  if (c == 0x0401) return static_cast<char>(168);
  if (c == 0x0451) return static_cast<char>(184);
  // Every other code point becomes a non-letter, so it separates words instead of joining them.
  return static_cast<char>(kNonLetter);
}

std::string DecodedUtf8(std::string_view text) {
  std::string decoded;
  std::size_t i = text.starts_with("\xEF\xBB\xBF") ? 3 : 0;
  while (i < text.size()) {
    const Utf8Sequence sequence = Utf8SequenceAt(text, i);
    // A byte that starts no valid sequence (length 0) gives one non-letter, and reading moves on
    // by that single byte.
    decoded += sequence.length == 0 ? static_cast<char>(kNonLetter) : Decoded(sequence.code);
    i += sequence.length == 0 ? 1 : sequence.length;
  }
  return decoded;
}

std::string DecodedUtf16(std::string_view text, bool bigEndian) {
  std::vector<char32_t> units;
  // Bytes are paired into 16-bit units; an odd last byte is left out here and becomes one
  // non-letter at the end.
  for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
    const auto first = static_cast<unsigned char>(text[i]);
    const auto second = static_cast<unsigned char>(text[i + 1]);
    units.push_back(bigEndian ? (first << 8) | second : (second << 8) | first);
  }
  std::string decoded;
  // Only a byte order mark in the first unit is dropped; a later U+FEFF is decoded like any other
  // unit.
  std::size_t i = !units.empty() && units[0] == 0xFEFF ? 1 : 0;
  for (; i < units.size(); ++i) {
    const bool high = units[i] >= 0xD800 && units[i] <= 0xDBFF;
    const bool pair =
        high && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF;
    // A high surrogate becomes one non-letter and swallows its low half when one follows, so a
    // pair counts as one character. A lone low surrogate reaches Decoded and also becomes a
    // non-letter.
    decoded += high ? static_cast<char>(kNonLetter) : Decoded(units[i]);
    if (pair) ++i;
  }
  if (text.size() % 2 != 0) decoded += static_cast<char>(kNonLetter);
  return decoded;
}

class Collector {
 public:
  explicit Collector(ReferenceCount& count) : count_(count) {}

  void Add(const std::string& word) {
    const std::string capitalized = CapitalizeWord(word);
    const std::size_t n = word.size();
    // Words of one length that share all but their last two letters count as one distinct word,
    // and the first one met is kept. For example, for n = 5 the key is the first 3 letters. Words
    // of up to 3 letters are keyed whole.
    const std::string key = n > 3 ? capitalized.substr(0, n - 2) : capitalized;
    // Every occurrence is counted, whether the word is new or not.
    ++count_.occurrences[n];
    if (keys_[n].insert(key).second) count_.words[n].push_back(capitalized);
  }

 private:
  ReferenceCount& count_;
  std::map<std::size_t, std::set<std::string>> keys_;
};

}  // namespace

ReferenceCount CountReference(std::string_view text, TextKind kind) {
  ReferenceCount count;
  Collector collector(count);
  std::string word;
  unsigned char lastCode = 0;
  const std::vector<std::string> lines = SplitLines(text, kind);
  count.lines = static_cast<long long>(lines.size());
  for (const std::string& line : lines) {
    for (std::size_t i = 0; i < line.size(); ++i) {
      const auto byte = static_cast<unsigned char>(line[i]);
      // DOS bytes go through RecodeChar and are judged by IsWordChar. Other text arrives already
      // in Windows-1251 and is judged by IsDecodedLetter.
      const unsigned char ch = kind == TextKind::kDos ? RecodeChar(byte) : byte;
      lastCode = ch;
      const bool isLast = i + 1 == line.size();
      // A hyphen in a line's last byte is dropped without ending the word.
      if (ch == kHyphen && isLast) continue;
      if (kind == TextKind::kDos ? IsWordChar(ch) : IsDecodedLetter(ch)) {
        word += static_cast<char>(ch);
      } else if (!word.empty()) {
        collector.Add(word);
        word.clear();
      }
    }
    // A word is not flushed when the line ended in a hyphen, so it joins the next line's first
    // word. An empty line leaves lastCode unchanged and carries the word on as well.
    if (!word.empty() && lastCode != kHyphen) {
      collector.Add(word);
      word.clear();
    }
  }
  return count;
}

ReferenceCount CountEncodedReference(std::string_view text, TextEncoding encoding) {
  if (encoding == TextEncoding::kDos) return CountReference(text, TextKind::kDos);
  // Decoded text is counted as Windows-1251, so a lone LF ends a line there.
  return CountReference(PlainlyDecoded(text, encoding), TextKind::kWindows1251);
}

std::string PlainlyDecoded(std::string_view text, TextEncoding encoding) {
  switch (encoding) {
    case TextEncoding::kKoi8r: {
      std::string decoded;
      for (const char byte : text)
        decoded += Decoded(UnicodeOfKoi8r(static_cast<unsigned char>(byte)));
      return decoded;
    }
    case TextEncoding::kUtf8:
      return DecodedUtf8(text);
    case TextEncoding::kUtf16Le:
    case TextEncoding::kUtf16Be:
      return DecodedUtf16(text, encoding == TextEncoding::kUtf16Be);
    case TextEncoding::kDos:
    case TextEncoding::kWindows1251:
      break;
  }
  // Windows-1251 and DOS text come back unchanged.
  return std::string(text);
}
