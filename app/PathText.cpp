#include "app/PathText.h"

#include <cstddef>

#include "words/CharClass.h"
#include "words/Cp1251.h"

namespace {

bool IsContinuation(unsigned char byte) {
  return (byte & 0xC0) == 0x80;
}

// A UTF-8 sequence: its length, and the range its second byte must lie in. The narrower ranges
// leave out the overlong forms of shorter sequences, the UTF-16 surrogates and what lies beyond
// U+10FFFF; leads 0xC0, 0xC1 and 0xF5 on start nothing.
struct Sequence {
  std::size_t length = 0;
  unsigned char secondLowest = 0x80;
  unsigned char secondHighest = 0xBF;
};

Sequence SequenceOf(unsigned char lead) {
  if (lead < 0x80) return {1};
  if (lead >= 0xC2 && lead <= 0xDF) return {2};
  if (lead == 0xE0) return {3, 0xA0};
  if (lead == 0xED) return {3, 0x80, 0x9F};
  if (lead >= 0xE1 && lead <= 0xEF) return {3};
  if (lead == 0xF0) return {4, 0x90};
  if (lead == 0xF4) return {4, 0x80, 0x8F};
  if (lead >= 0xF1 && lead <= 0xF3) return {4};
  return {};
}

// The length of the UTF-8 sequence at text[i], or 0 when none starts there.
std::size_t Utf8SequenceAt(std::string_view text, std::size_t i) {
  const Sequence sequence = SequenceOf(static_cast<unsigned char>(text[i]));
  if (sequence.length <= 1) return sequence.length;
  if (i + sequence.length > text.size()) return 0;
  const auto second = static_cast<unsigned char>(text[i + 1]);
  if (second < sequence.secondLowest || second > sequence.secondHighest) return 0;
  for (std::size_t k = 2; k < sequence.length; ++k) {
    if (!IsContinuation(static_cast<unsigned char>(text[i + k]))) return 0;
  }
  return sequence.length;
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
