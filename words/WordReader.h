#pragma once

#include <string>
#include <string_view>
#include <vector>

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
  // The word in progress, in lower case: its first wordLength_ bytes.
  std::vector<char> word_ = std::vector<char>(256);
  std::size_t wordLength_ = 0;
  // The last character examined was a hyphen, kept across lines.
  bool lastWasHyphen_ = false;
  // That hyphen ended a piece of the current line, so whether it ends the line is not known yet.
  bool hyphenPending_ = false;
};
