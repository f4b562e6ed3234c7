#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "words/LineRule.h"
#include "words/TextEncoding.h"
#include "words/TextKind.h"
#include "words/Utf16Decoder.h"
#include "words/Utf8Decoder.h"

// Text in any encoding the program reads, as the word reader takes it: DOS text as the file
// holds it, every other encoding decoded into Windows-1251 bytes, one for each character
// (CharClass.h). Windows-1251 text is that already; KOI8-R, UTF-8 and UTF-16 text is decoded
// into a buffer that is reused from block to block.
class TextDecoder {
 public:
  explicit TextDecoder(TextEncoding encoding);
  TextDecoder(const TextDecoder&) = delete;
  TextDecoder& operator=(const TextDecoder&) = delete;

  // What Decode hands on: DOS text, or Windows-1251 bytes for every other encoding.
  TextKind Kind() const;
  // The next bytes of the file, decoded; valid until the next call.
  std::string_view Decode(std::string_view bytes);
  // The text has ended: what is left of a character cut at its end, each byte a non-letter.
  std::string_view Finish();

  // Whether the decoders' fast paths may run (where the processor can); for their tests.
  void UseFastPaths(bool use);

 private:
  char* Room(std::size_t size);

  TextEncoding encoding_;
  Utf8Decoder utf8_;
  Utf16Decoder utf16_;
  bool fastPaths_ = true;
  std::vector<char> decoded_;
};

// Counts the lines of a text in its encoding, as the reading will find them (LineRule.h): on
// the bytes as they are wherever a line end is the same bytes CR and LF in the file and no other
// character holds them, which is every encoding but UTF-16, whose text is decoded first.
class TextLineCounter {
 public:
  explicit TextLineCounter(TextEncoding encoding);

  void Read(std::string_view bytes);
  // The lines of the whole text, once every block has been read.
  std::int64_t Lines();

 private:
  TextEncoding encoding_;
  LineCounter counter_;
  std::optional<TextDecoder> utf16_;
  // The first bytes of the text and how many there are: UTF-8 text of its byte order mark alone
  // has no line.
  std::array<unsigned char, 3> start_{};
  std::uint64_t size_ = 0;
};
