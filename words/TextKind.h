#pragma once

// What the word reader is given. DOS text is read as the file holds it; every other encoding is
// decoded first into Windows-1251 bytes (TextDecoder.h). Each kind has its letters (CharClass.h)
// and its line rule (LineRule.h).
enum class TextKind {
  kDos,
  kWindows1251,
};
