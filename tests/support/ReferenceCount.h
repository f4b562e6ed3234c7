#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "words/TextEncoding.h"
#include "words/TextKind.h"

// What a text must give, worked out the plain way: the bytes split into lines, each character
// recoded and judged on its own, the words kept in ordinary containers. Slow and obvious, so
// that the fast decoders, reader and word table can be compared against it.
struct ReferenceCount {
  // Lines of the text.
  long long lines = 0;
  // Word occurrences by length.
  std::map<std::size_t, long long> occurrences;
  // The distinct words by length, capitalised, in the order first met.
  std::map<std::size_t, std::vector<std::string>> words;
};

// DOS text as the file holds it, or Windows-1251 text that another encoding was decoded into.
ReferenceCount CountReference(std::string_view text, TextKind kind = TextKind::kDos);
// Text in any encoding the program reads.
ReferenceCount CountEncodedReference(std::string_view text, TextEncoding encoding);

// Text that is not DOS, decoded whole, a character at a time, into Windows-1251: each letter
// (Latin, А..я, Ё, ё) its code, ASCII as it is, anything else and every byte of no valid
// character one non-letter, a leading byte order mark nothing.
std::string PlainlyDecoded(std::string_view text, TextEncoding encoding);
