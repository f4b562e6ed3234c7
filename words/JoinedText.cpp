/*
 * Feeds every text through one reader and one table. The CR LF from EndText joins texts, and
 * Finish closes them all.
 */
#include "words/JoinedText.h"

JoinedText::JoinedText() : reader_(table_, [](std::int64_t) {}) {}

void JoinedText::StartText(TextKind kind) {
  reader_.ContinueAs(kind);
}

void JoinedText::Read(std::string_view bytes) {
  reader_.ReadBlock(bytes);
}

void JoinedText::EndText() {
  reader_.ReadBlock("\r\n");
}

void JoinedText::Finish() {
  reader_.EndText();
}
