#include "words/Utf8.h"

namespace {

bool IsContinuation(unsigned char byte) {
  return (byte & 0xC0) == 0x80;
}

// A sequence by its lead byte: its length, the bits the lead gives, and the range its second
// byte must lie in. The narrower ranges leave out the overlong forms of shorter sequences, the
// UTF-16 surrogates and what lies beyond U+10FFFF; leads 0xC0, 0xC1 and 0xF5 on start nothing.
struct Lead {
  std::size_t length = 0;
  char32_t bits = 0;
  unsigned char secondLowest = 0x80;
  unsigned char secondHighest = 0xBF;
};

Lead LeadOf(unsigned char byte) {
  if (byte < 0x80) return {1, byte};
  if (byte >= 0xC2 && byte <= 0xDF) return {2, char32_t{byte} & 0x1Fu};
  if (byte == 0xE0) return {3, 0, 0xA0};
  if (byte == 0xED) return {3, 0x0D, 0x80, 0x9F};
  if (byte >= 0xE1 && byte <= 0xEF) return {3, char32_t{byte} & 0x0Fu};
  if (byte == 0xF0) return {4, 0, 0x90};
  if (byte == 0xF4) return {4, 0x04, 0x80, 0x8F};
  if (byte >= 0xF1 && byte <= 0xF3) return {4, char32_t{byte} & 0x07u};
  return {};
}

}  // namespace

Utf8Sequence Utf8SequenceAt(std::string_view text, std::size_t at) {
  const Lead lead = LeadOf(static_cast<unsigned char>(text[at]));
  if (lead.length == 0) return {};
  char32_t code = lead.bits;
  for (std::size_t k = 1; k < lead.length; ++k) {
    if (at + k == text.size()) return {0, 0, true};
    const auto byte = static_cast<unsigned char>(text[at + k]);
    const bool fits =
        k == 1 ? byte >= lead.secondLowest && byte <= lead.secondHighest : IsContinuation(byte);
    if (!fits) return {};
    code = (code << 6) | (byte & 0x3Fu);
  }
  return {code, lead.length, false};
}

bool IsUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t length = Utf8SequenceAt(text, i).length;
    if (length == 0) return false;
    i += length;
  }
  return true;
}

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}
