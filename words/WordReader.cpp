#include "words/WordReader.h"

#include "words/CharClass.h"

void WordReader::ReadPiece(std::string_view bytes) {
  for (const char byte : bytes) {
    const unsigned char code = RecodeChar(static_cast<unsigned char>(byte));
    if (IsWordChar(code)) {
      if (hyphenInLine_) {  // a hyphen inside a line splits the word
        FlushWord();
        hyphenInLine_ = false;
      }
      word_ += static_cast<char>(code);
    } else if (code == kHyphen) {
      if (hyphenInLine_) FlushWord();
      hyphenInLine_ = true;
    } else {
      FlushWord();
      hyphenInLine_ = false;
    }
  }
  if (!bytes.empty()) lastCode_ = RecodeChar(static_cast<unsigned char>(bytes.back()));
}

void WordReader::EndLine() {
  if (lastCode_ != kHyphen) FlushWord();
  hyphenInLine_ = false;
}

void WordReader::FlushWord() {
  if (word_.empty()) return;
  table_.AddWord(word_);
  word_.clear();
}
