#pragma once

#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

#include "words/TextWindow.h"
#include "words/WordTable.h"

// Reads a DOS Cyrillic text, block by block, into a word table.
//
// Lines end at a carriage return (CR) or a CR LF pair; a line feed without a CR before it is an
// ordinary byte. Every byte is recoded to Windows-1251; letters build words and anything else
// ends them. A hyphen ends a word too, except as the last character of its line: there it is
// dropped and the word goes on with the next line (empty lines between do not close it). A word
// still open at the end of the text is lost.
class WordReader {
 public:
  // onLineStart is called before the first byte of every line is read.
  WordReader(WordTable& table, std::function<void()> onLineStart);

  // The next bytes of the text; blocks may split lines and words anywhere.
  void ReadBlock(std::string_view bytes);
  // The text has ended.
  void EndText();

 private:
  // Adds the word in progress, of the given length.
  void AddWord(std::size_t length);
  // Adds the word collected from first to out, if any; returns where the next word starts.
  char* EndWord(char* first, char* out);

  WordTable& table_;
  std::function<void()> onLineStart_;
  // The word in progress, in lower case: its first wordLength_ bytes.
  std::vector<char> word_ = std::vector<char>(256);
  std::size_t wordLength_ = 0;
  TextWindow window_;
  // The last character read was a hyphen; kept across line ends.
  bool lastWasHyphen_ = false;
  // That hyphen stands in the current line, so what follows it decides what it does.
  bool hyphenInLine_ = false;
  // The next byte starts a line, unless it is the LF of a CR LF pair.
  bool lineStartPending_ = true;
  bool afterCarriageReturn_ = false;
};
