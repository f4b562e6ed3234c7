// kordiva-encoding-check DOS_FILE...: how the check of a file's encoding (words/TextEncoding.h)
// fares on pieces of real DOS text. From each file, 20 000 pieces of 10 to 20 000 bytes at places
// drawn with a fixed seed (the box-drawing characters and signs made spaces first, so that every
// encoding holds the text): each piece itself, with no-break spaces for its spaces and in
// capitals must be found DOS; in KOI8-R, Windows-1251, UTF-8 and UTF-16 (with and without a byte
// order mark) each must be found in its own encoding. Prints, by the size of the pieces, how many
// were found right, how many were left DOS and how many were taken for another encoding.
#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "tests/support/EncodedText.h"
#include "words/TextEncoding.h"

namespace {

struct Tally {
  long right = 0;
  long leftDos = 0;
  long other = 0;
};

std::string ReadFile(const char* path) {
  std::ifstream file(path, std::ios::binary);
  std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  for (char& byte : text) {
    const auto code = static_cast<unsigned char>(byte);
    if ((code >= 0xB0 && code <= 0xDF) || code >= 0xF2) byte = ' ';
  }
  return text;
}

std::string Capitals(std::string_view utf8) {
  std::string upper;
  for (std::size_t i = 0; i < utf8.size();) {
    const Utf8Sequence sequence = Utf8SequenceAt(utf8, i);
    char32_t c = sequence.length == 0 ? U'?' : sequence.code;
    if (c >= U'а' && c <= U'я') c -= 0x20;
    if (c == U'ё') c = U'Ё';
    AppendUtf8(upper, c);
    i += sequence.length == 0 ? 1 : sequence.length;
  }
  return upper;
}

// The sizes of pieces told apart: 10-49, 50-99, 100-299 and 300 bytes or more.
constexpr std::array<const char*, 4> kSizeClasses = {"10-49", "50-99", "100-299", "300-"};

int SizeClass(std::size_t size) {
  return size < 50 ? 0 : size < 100 ? 1 : size < 300 ? 2 : 3;
}

void Count(Tally& tally, TextEncoding found, TextEncoding expected) {
  if (found == expected) {
    ++tally.right;
  } else if (found == TextEncoding::kDos) {
    ++tally.leftDos;
  } else {
    ++tally.other;
  }
}

}  // namespace

int main(int argc, char** argv) {
  for (int file = 1; file < argc; ++file) {
    const std::string dos = ReadFile(argv[file]);
    if (dos.size() < 40000) {
      std::fprintf(stderr, "%s: too short\n", argv[file]);
      return 2;
    }
    std::mt19937 random(1);
    std::map<std::string, std::map<int, Tally>> tallies;  // by encoding, then size
    for (int i = 0; i < 20000; ++i) {
      const std::size_t size = 10 + random() % (i % 10 == 0 ? 20000 : 400);
      const std::string piece = dos.substr(random() % (dos.size() - size), size);
      const std::string utf8 = Utf8FromDos(piece);
      std::string spaced = piece;
      std::replace(spaced.begin(), spaced.end(), ' ', '\xFF');
      const std::pair<std::string, std::string> dosForms[] = {
          {"DOS", piece},
          {"DOS, no-break spaces", spaced},
          {"DOS, capitals", DosFromUtf8(Capitals(utf8))}};
      for (const auto& [name, text] : dosForms) {
        Count(tallies[name][SizeClass(size)], TextEncodingOf(text, true), TextEncoding::kDos);
      }
      for (const TextEncoding encoding : {TextEncoding::kKoi8r, TextEncoding::kWindows1251,
                                          TextEncoding::kUtf8, TextEncoding::kUtf16Le}) {
        Count(tallies[std::string(TextEncodingName(encoding))][SizeClass(size)],
              TextEncodingOf(EncodedText(utf8, encoding), true), encoding);
      }
      Count(tallies["UTF-16BE, no mark"][SizeClass(size)],
            TextEncodingOf(Utf16FromUtf8(utf8, true, false), true), TextEncoding::kUtf16Be);
    }
    std::printf("%s: 20000 pieces\n", argv[file]);
    for (const auto& [encoding, bySize] : tallies) {
      for (const auto& [size, tally] : bySize) {
        std::printf("  %-22s %7s bytes: %6ld right, %5ld left DOS, %3ld another\n",
                    encoding.c_str(), kSizeClasses[static_cast<std::size_t>(size)], tally.right,
                    tally.leftDos, tally.other);
      }
    }
  }
  return 0;
}
