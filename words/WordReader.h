#pragma once

#include <string>
#include <string_view>

#include "words/WordTable.h"

// Cuts the lines of a DOS Cyrillic text into words and adds them to a word table.
// Every byte is recoded to Windows-1251; letters build words, anything else ends them. A hyphen
// ends a word too, except as the last character of its line: there it is dropped and the word
// goes on with the next line (empty lines between do not close it). A word still open at the
// end of the text is lost.
class WordReader {
 public:
  explicit WordReader(WordTable& table) : table_(table) {}

  // The next bytes of the current line; a line may come in any number of pieces.
  void ReadPiece(std::string_view bytes);
  // The current line has ended; called for empty lines too.
  void EndLine();

 private:
  void FlushWord();

  WordTable& table_;
  std::string word_;
  // Recoded code of the last character examined, kept across lines.
  unsigned char lastCode_ = 0;
  // The last character examined is a hyphen of the current line.
  bool hyphenInLine_ = false;
};
