#pragma once

#include <cstddef>
#include <cstdint>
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
  // onLinesStarted is called after a block with the number of lines whose first byte was in it,
  // when there were any.
  WordReader(WordTable& table, std::function<void(std::int64_t)> onLinesStarted);
  WordReader(const WordReader&) = delete;
  WordReader& operator=(const WordReader&) = delete;

  // The next bytes of the text; blocks may split lines and words anywhere.
  void ReadBlock(std::string_view bytes);
  // The text has ended.
  void EndText();

 private:
  // What the reading carries from one byte to the next, kept in one place so that both ways of
  // reading a window can share it, and from one block to the next.
  struct State {
    char* out;  // the end of the word in progress, which starts at word_'s first byte
    std::int64_t linesStarted;  // in the current block
    // The last character read was a hyphen; kept across line ends.
    bool lastWasHyphen;
    // That hyphen stands in the current line, so what follows it decides what it does.
    bool hyphenInLine;
    // The next byte starts a line, unless it is the LF of a CR LF pair.
    bool lineStartPending;
    bool afterCarriageReturn;
  };

  // Whether the classified window can be cut at every non-letter: no hyphen in it can join
  // lines, and none is pending from before. next is the byte after the window, if any.
  bool IsPlainWindow(const State& state, std::size_t count, const unsigned char* next) const;
  // Reads a plain window from its masks alone.
  void ReadPlainWindow(State& state, std::size_t count);
  // Reads a window a byte at a time, applying every rule.
  void ReadWindowByByte(State& state, const unsigned char* bytes, std::size_t count);
  // Counts the lines that start in a plain window and carries a line start across its end.
  void CountLineStarts(State& state, std::size_t count) const;
  // Adds the word in progress, if any; returns where the next word starts.
  char* EndWord(char* out);

  WordTable& table_;
  std::function<void(std::int64_t)> onLinesStarted_;
  // The word in progress, in lower case, up to state_.out.
  std::vector<char> word_ = std::vector<char>(256);
  State state_{word_.data(), 0, false, false, true, false};
  TextWindow window_;
};
