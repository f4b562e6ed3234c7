#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "words/LineRule.h"
#include "words/TextChunk.h"
#include "words/WordTable.h"

// Reads a text, block by block, into a word table: DOS Cyrillic text as the file holds it, or the
// Windows-1251 bytes that text in any other encoding was decoded into (TextDecoder.h).
//
// Lines are those of LineRule.h for the kind of text. Every byte of DOS text is recoded to
// Windows-1251 (decoded text is that already); letters (CharClass.h) build words and anything
// else ends them. A hyphen ends a word too, except
// as the last character of its line: there it is dropped and the word goes on with the next line
// (empty lines between do not close it). A word still open at the end of the text is lost.
class WordReader {
 public:
  // onLinesStarted is called after a block with the number of lines whose first byte was in it,
  // when there were any.
  WordReader(WordTable& table, std::function<void(std::int64_t)> onLinesStarted,
             TextKind kind = TextKind::kDos);
  WordReader(const WordReader&) = delete;
  WordReader& operator=(const WordReader&) = delete;

  // The next bytes of the text; blocks may split lines and words anywhere.
  void ReadBlock(std::string_view bytes);
  // The text has ended.
  void EndText();
  // The text goes on in another kind (a next file of a joined text): called right after a CR LF,
  // at the start of a line, so that only the kind's rules change and a word kept open by a
  // hyphen stays open.
  void ContinueAs(TextKind kind);

 private:
  // What the reading carries from one byte to the next, kept in one place so that both ways of
  // reading a chunk can share it, and from one block to the next.
  struct State {
    char* out = nullptr;  // the end of the word in progress, which starts at word_'s first byte
    std::int64_t linesStarted = 0;  // in the current block
    // The last character read was a hyphen; kept across line ends.
    bool lastWasHyphen = false;
    // That hyphen stands in the current line, so what follows it decides what it does.
    bool hyphenInLine = false;
    LineRule lines;
  };

  // Whether the classified chunk can be cut at every non-letter: no hyphen in it can join
  // lines, and none is pending from before. next is the byte after the chunk, if any.
  bool IsPlainChunk(const State& state, std::uint64_t lineEnds, std::size_t count,
                    const unsigned char* next) const;
  // Reads a plain chunk from its masks alone.
  void ReadPlainChunk(State& state, std::size_t count);
  // Reads a chunk a byte at a time, applying every rule to what the line rule found in it.
  void ReadChunkByByte(State& state, std::size_t count, const LineRule::Found& lines);
  // Adds the word in progress, if any; returns where the next word starts.
  char* EndWord(char* out);

  WordTable& table_;
  std::function<void(std::int64_t)> onLinesStarted_;
  // The word in progress, in lower case, up to state_.out.
  std::vector<char> word_ = std::vector<char>(256);
  State state_;
  TextChunk chunk_;
};
