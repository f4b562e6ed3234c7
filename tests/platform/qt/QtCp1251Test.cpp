/*
 * Checks that QtFromCp1251 turns each single Windows-1251 byte into the character the system's
 * iconv gives for it, or U+FFFD where iconv gives none, and that longer text keeps every byte in
 * place. SystemCharacter converts one byte to UTF-32LE and builds the code point the comparison
 * uses.
 */
#include <gtest/gtest.h>
#include <iconv.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <type_traits>

#include "platform/qt/QtCp1251.h"
#include "words/Cp1251.h"

namespace {

using Iconv = std::unique_ptr<std::remove_pointer_t<iconv_t>, int (*)(iconv_t)>;

// The system's idea of one Windows-1251 byte, or nothing where it defines none.
std::optional<char32_t> SystemCharacter(iconv_t converter, unsigned char byte) {
  // Resets the converter's state, so a failed earlier byte cannot affect this one.
  iconv(converter, nullptr, nullptr, nullptr, nullptr);
  char in[1] = {static_cast<char>(byte)};
  unsigned char out[8] = {};
  char* inPtr = in;
  char* outPtr = reinterpret_cast<char*>(out);
  std::size_t inLeft = 1;
  std::size_t outLeft = sizeof out;
  if (iconv(converter, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1)) {
    return std::nullopt;
  }
  // Only exactly four output bytes, one UTF-32 unit, count as a defined character.
  if (sizeof out - outLeft != 4) return std::nullopt;
  // Little-endian assembly: bytes 10 04 00 00 give 0x0410; out[3] is widened first so shifting it
  // by 24 stays unsigned.
  return static_cast<char32_t>(out[0] | (out[1] << 8) | (out[2] << 16) |
                               (static_cast<std::uint32_t>(out[3]) << 24));
}

TEST(QtCp1251, EveryByteShowsAsTheSystemConvertsIt) {
  const Iconv converter(iconv_open("UTF-32LE", "CP1251"), &iconv_close);
  ASSERT_NE(converter.get(), reinterpret_cast<iconv_t>(-1))  // NOLINT(performance-no-int-to-ptr)
      << "iconv lacks CP1251";

  int defined = 0;
  for (int byte = 0; byte < 256; ++byte) {
    SCOPED_TRACE(byte);
    const QString shown = QtFromCp1251(std::string(1, static_cast<char>(byte)));
    // Every byte must show as exactly one UTF-16 unit.
    ASSERT_EQ(shown.size(), 1);
    const auto system = SystemCharacter(converter.get(), static_cast<unsigned char>(byte));
    if (system) {
      ++defined;
      EXPECT_EQ(static_cast<char32_t>(shown.at(0).unicode()), *system);
    } else {
      EXPECT_EQ(shown.at(0).unicode(), 0xFFFD);
    }
  }
  // glibc leaves only 0x98 undefined; fewer would mean the comparison above checked little.
  EXPECT_GE(defined, 255);
}

TEST(QtCp1251, TextKeepsEveryByteInPlace) {
  const std::string utf8 = "Работает кордива : Считывание файла осталось  83.33%\r\n\xc2\xa0";
  // Converting to Windows-1251 and back must give the original UTF-8 text.
  const std::string bytes = Cp1251FromUtf8(utf8);
  EXPECT_EQ(QtFromCp1251(bytes),
            QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
  // An embedded zero byte stays a character rather than ending the text.
  EXPECT_EQ(QtFromCp1251(std::string("a\0b", 3)), QString(QStringLiteral("a")) + QChar(0) + 'b');
  EXPECT_TRUE(QtFromCp1251("").isEmpty());
}

}  // namespace
