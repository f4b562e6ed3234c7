#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// UTF-8 read strictly: only the shortest form of a character, no UTF-16 surrogates, nothing past
// U+10FFFF. The one reading of UTF-8 in the program: of UTF-8 text being read, of the paths shown
// in messages, of the program's own texts made Windows-1251, and for telling UTF-8 text from DOS
// text.
struct Utf8Sequence {
  // The character; meaningful only when length is not 0.
  char32_t code = 0;
  // The bytes of the sequence at the position; 0 when no valid sequence starts there.
  std::size_t length = 0;
  // No valid sequence because the text ends inside one that is valid as far as it goes.
  bool cut = false;
};

// The sequence that starts at text[at] (at < text.size()).
Utf8Sequence Utf8SequenceAt(std::string_view text, std::size_t at);

// Whether the whole text is valid UTF-8, to its last byte.
bool IsUtf8(std::string_view text);

// Appends the UTF-8 of a character of the Basic Multilingual Plane, all that the program's code
// pages hold.
void AppendUtf8(std::string& out, char32_t c);
