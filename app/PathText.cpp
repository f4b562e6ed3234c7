#include "app/PathText.h"

#include <cstddef>

#include "words/CharClass.h"
#include "words/Cp1251.h"

namespace {

bool IsContinuation(unsigned char byte) {
  return (byte & 0xC0) == 0x80;
}

// The length of the UTF-8 sequence at text[i], or 0 when none starts there.
std::size_t Utf8SequenceAt(std::string_view text, std::size_t i) {
  const auto lead = static_cast<unsigned char>(text[i]);
  std::size_t length = 0;
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) length = 2;
  if (lead >= 0xE0 && lead <= 0xEF) length = 3;
  if (lead >= 0xF0 && lead <= 0xF4) length = 4;
  if (length == 0 || i + length > text.size()) return 0;
  for (std::size_t k = 1; k < length; ++k) {
    if (!IsContinuation(static_cast<unsigned char>(text[i + k]))) return 0;
  }
  return length;
}

bool IsUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t length = Utf8SequenceAt(text, i);
    if (length == 0) return false;
    i += length;
  }
  return true;
}

// The UTF-8 of U+0400..U+045F: Cyrillic letters, which CP866 text never holds (there the lead
// bytes are box-drawing characters).
bool IsUtf8CyrillicAt(std::string_view text, std::size_t i) {
  if (i + 1 >= text.size()) return false;
  const auto lead = static_cast<unsigned char>(text[i]);
  const auto next = static_cast<unsigned char>(text[i + 1]);
  return (lead == 0xD0 && IsContinuation(next)) || (lead == 0xD1 && next >= 0x80 && next <= 0x9F);
}

bool IsDosLetter(unsigned char byte) {
  return (byte >= 0x80 && byte <= 0xAF) || (byte >= 0xE0 && byte <= 0xF1);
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
