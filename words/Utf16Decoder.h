#pragma once

#include <array>
#include <cstddef>

// Decodes UTF-16 text of one byte order, given in blocks of any size, into Windows-1251 bytes
// (CharClass.h): one byte for every character, its letter, the ASCII character itself or the
// non-letter; a pair of surrogates is one character (a non-letter), and an unpaired surrogate is
// one non-letter of its own. A byte order mark at the start of the text is no character at all.
// A unit or pair cut by a block's end is finished with the next block; an odd byte left at the
// end of the text is one non-letter. Eight units without surrogates are decoded at once with
// SSE2 where the processor has it, tested against the plain reading.
class Utf16Decoder {
 public:
  explicit Utf16Decoder(bool bigEndian) : bigEndian_(bigEndian) {}

  // The most bytes a call writes for `size` bytes, with room for 8-byte stores.
  static constexpr std::size_t MostOutput(std::size_t size) { return size / 2 + kMostCarried + 8; }

  // Decodes the next `size` bytes into out; returns how many bytes it wrote.
  std::size_t Decode(const unsigned char* bytes, std::size_t size, char* out);
  // The text has ended: writes what is left of a unit or pair cut there.
  std::size_t Finish(char* out);

  // Whether eight units may be decoded at once (where the processor can).
  void UseFastPath(bool use) { fastPath_ = use && FastPathRunnable(); }
  static bool FastPathRunnable();

 private:
  static constexpr std::size_t kMostCarried = 4;

  char16_t UnitAt(const unsigned char* bytes) const;
  // Writes the character of the units at bytes[0..size) (size >= 2) when it is settled, and
  // returns how many bytes it took; 0 for a high surrogate whose partner may still come.
  std::size_t DecodeOne(const unsigned char* bytes, std::size_t size, bool textEnded,
                        char*& out) const;
  void SettleCarried(char*& out, bool textEnded);
  void DecodeFrom(const unsigned char* bytes, std::size_t at, std::size_t size, char*& out);

  bool bigEndian_;
  std::array<unsigned char, kMostCarried> carried_{};
  std::size_t carriedCount_ = 0;
  bool atStart_ = true;
  bool fastPath_ = FastPathRunnable();
};
