#pragma once

#include <array>
#include <cstddef>

// Decodes UTF-8 text, given in blocks of any size, into Windows-1251 bytes (CharClass.h): one
// byte for every character, its letter, the ASCII character itself or the non-letter. Each byte
// that belongs to no valid character (Utf8.h: a broken or overlong sequence, a surrogate, a byte
// C0, C1 or F5..FF) is one non-letter of its own. A byte order mark at the start of the text is
// no character at all. A character cut by a block's end is finished with the next block; cut by
// the end of the text, each of its bytes is one non-letter.
//
// Russian text is mostly ASCII and the two-byte letters D0 xx and D1 xx: a window of 32 bytes of
// only those is decoded at once with AVX2 where the processor has it, any other window by the
// plain reading, which the fast one is tested against.
class Utf8Decoder {
 public:
  // The most bytes a call writes for `size` bytes, with room for a window's 8-byte stores.
  static constexpr std::size_t MostOutput(std::size_t size) { return size + kMostCarried + 8; }

  // Decodes the next `size` bytes into out; returns how many bytes it wrote.
  std::size_t Decode(const unsigned char* bytes, std::size_t size, char* out);
  // The text has ended: writes what is left of a character cut there.
  std::size_t Finish(char* out);

  // Whether full windows may be decoded at once (where the processor can): off, every byte goes
  // through the plain reading.
  void UseFastPath(bool use) { fastPath_ = use && FastPathRunnable(); }
  static bool FastPathRunnable();

 private:
  static constexpr std::size_t kMostCarried = 4;

  // Writes the characters of the carried bytes that are settled; at the end of the text, all.
  void SettleCarried(char*& out, bool textEnded);
  // Decodes bytes[at..size) from a character's first byte; carries a character cut at the end.
  void DecodeFrom(const unsigned char* bytes, std::size_t at, std::size_t size, char*& out);

  std::array<unsigned char, kMostCarried> carried_{};
  std::size_t carriedCount_ = 0;
  // Nothing has been decoded yet: a byte order mark may still come.
  bool atStart_ = true;
  bool fastPath_ = FastPathRunnable();
};
