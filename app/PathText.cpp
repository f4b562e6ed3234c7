#include "app/PathText.h"

#include <cstddef>

#include "words/CharClass.h"
#include "words/Cp1251.h"
#include "words/Utf8.h"

namespace {

// The UTF-8 of U+0400..U+045F: Cyrillic letters, which CP866 text never holds (there the lead
// bytes are box-drawing characters).
bool IsUtf8CyrillicAt(std::string_view text, std::size_t i) {
  const Utf8Sequence sequence = Utf8SequenceAt(text, i);
  return sequence.length == 2 && sequence.code >= 0x0400 && sequence.code <= 0x045F;
}

}  // namespace

std::string PathText(std::string_view path) {
  if (IsUtf8(path)) return Cp1251FromUtf8(path);
  std::string text;
  text.reserve(path.size());
  for (std::size_t i = 0; i < path.size(); ++i) {
    const auto byte = static_cast<unsigned char>(path[i]);
    if (byte < 0x80) {
      text += static_cast<char>(byte);
    } else if (IsUtf8CyrillicAt(path, i)) {
      text += Cp1251FromUtf8(path.substr(i, 2));
      ++i;
    } else {
      text += IsDosLetter(byte) ? static_cast<char>(RecodeChar(byte)) : '?';
    }
  }
  return text;
}
