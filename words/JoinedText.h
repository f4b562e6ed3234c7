#pragma once

#include <string_view>

#include "words/TextKind.h"
#include "words/WordReader.h"
#include "words/WordTable.h"

// The words of several texts read as one: the texts joined in order, each followed by CR LF. A
// hyphen at the end of one text's last line therefore joins its word with the first word of the
// next, as in the one joined file; each text keeps its own kind's line rules. Its table grows only
// with the distinct words of all the texts together.
class JoinedText {
 public:
  JoinedText();
  JoinedText(const JoinedText&) = delete;
  JoinedText& operator=(const JoinedText&) = delete;

  // The next text starts; its bytes come as the word reader takes them (WordReader.h).
  void StartText(TextKind kind);
  void Read(std::string_view bytes);
  // The text read since StartText has ended: the CR LF that follows it in the joined text.
  void EndText();
  // No text follows: the joined text ends, and the table holds all its words.
  void Finish();

  const WordTable& Table() const { return table_; }

 private:
  WordTable table_;
  WordReader reader_;
};
