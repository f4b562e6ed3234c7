#include "words/WordReader.h"

#include <array>

#include "words/CharClass.h"
#include "words/LetterCase.h"

namespace {

// For every input byte: its recoded letter in lower case, or 0 when it is no letter.
constexpr std::array<unsigned char, 256> MakeLowerLetterTable() {
  std::array<unsigned char, 256> table{};
  for (int byte = 0; byte < 256; ++byte) {
    const unsigned char code = RecodeChar(static_cast<unsigned char>(byte));
    if (IsWordChar(code)) table[byte] = kToLower[code];
  }
  return table;
}

constexpr std::array<unsigned char, 256> kLowerLetter = MakeLowerLetterTable();

}  // namespace

void WordReader::ReadPiece(std::string_view bytes) {
  if (bytes.empty()) return;
  // A hyphen followed by anything on its line separates like a space.
  if (hyphenPending_) FlushWord();
  hyphenPending_ = false;
  // Room for the whole piece, so the loop below need not check.
  if (word_.size() < wordLength_ + bytes.size()) word_.resize(2 * (wordLength_ + bytes.size()));

  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const auto* const end = p + bytes.size();
  char* const first = word_.data();
  char* out = first + wordLength_;
  for (; p != end; ++p) {
    const unsigned char letter = kLowerLetter[*p];
    if (letter != 0) {
      *out++ = static_cast<char>(letter);
      continue;
    }
    if (*p == kHyphen && p + 1 == end) {
      hyphenPending_ = true;
      break;
    }
    if (out != first) {
      wordLength_ = static_cast<std::size_t>(out - first);
      FlushWord();
      out = first;
    }
  }
  wordLength_ = static_cast<std::size_t>(out - first);
  lastWasHyphen_ = bytes.back() == static_cast<char>(kHyphen);
}

void WordReader::EndLine() {
  // A hyphen ending the line, or the last line before empty ones, keeps the word open.
  hyphenPending_ = false;
  if (!lastWasHyphen_) FlushWord();
}

void WordReader::FlushWord() {
  if (wordLength_ == 0) return;
  // Letters are collected in lower case; the table keeps words capitalised.
  word_[0] = static_cast<char>(kToUpper[static_cast<unsigned char>(word_[0])]);
  table_.AddCapitalizedWord(std::string_view(word_.data(), wordLength_));
  wordLength_ = 0;
}
