#pragma once

#include <cstddef>
#include <string_view>

// A fuzz input: its first byte chooses the size of the blocks the text is read in, 1 to 256
// bytes, so that words, hyphens and CR LF pairs are cut at every place between two blocks; the
// rest is the text.
struct FuzzInput {
  std::size_t readBlockBytes;
  std::string_view text;
};

inline FuzzInput SplitFuzzInput(std::string_view bytes) {
  if (bytes.empty()) return {1, bytes};
  return {static_cast<std::size_t>(static_cast<unsigned char>(bytes.front())) + 1, bytes.substr(1)};
}
