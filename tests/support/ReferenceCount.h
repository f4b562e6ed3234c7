#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

// What a text must give, worked out the plain way: the bytes split into lines, each character
// recoded and judged on its own, the words kept in ordinary containers. Slow and obvious, so
// that the fast reader and word table can be compared against it.
struct ReferenceCount {
  // Lines of the text.
  long long lines = 0;
  // Word occurrences by length.
  std::map<std::size_t, long long> occurrences;
  // The distinct words by length, capitalised, in the order first met.
  std::map<std::size_t, std::vector<std::string>> words;
};

ReferenceCount CountReference(std::string_view text);
