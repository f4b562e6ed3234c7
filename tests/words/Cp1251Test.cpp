#include <gtest/gtest.h>

#include <string>

#include "words/Cp1251.h"

namespace {

struct Cp1251Case {
  const char* name;
  std::string utf8;
  std::string cp1251;
};

// The program's own texts come to Windows-1251 this way; what the code page lacks, and what is no
// UTF-8 at all, becomes '?' (each byte that starts no valid sequence), never one of its bytes: not
// even 0x98, the one byte it leaves undefined, which shows as U+FFFD.
TEST(Cp1251, FromUtf8) {
  const Cp1251Case cases[] = {
      {"letters", "Ёж и ёлка", "\xA8\xE6 \xE8 \xB8\xEB\xEA\xE0"},
      {"signs of the upper half", "№ — «€» …", "\xB9 \x97 \xAB\x88\xBB \x85"},
      {"other scripts", "中 \xF0\x9F\x98\x80 Ѣ", "? ? ?"},
      {"the replacement character", "x\xEF\xBF\xBDz", "x?z"},
      {"a lone continuation byte", "x\x80z", "x?z"},
      {"a byte no UTF-8 has", "\xFF", "?"},
      {"a sequence cut short inside", "\xD0z", "?z"},
      {"a sequence cut short at the end", "\xD0", "?"},
      {"a sequence broken after its second byte", "\xE2\x84z", "??z"},
      {"an overlong form of '/'", "\xC0\xAF", "??"},
      {"an overlong form of a letter", "\xE0\x90\x90", "???"},
      {"a UTF-16 surrogate", "\xED\xA0\x80", "???"},
  };
  for (const Cp1251Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Cp1251FromUtf8(c.utf8), c.cp1251);
  }
}

TEST(Cp1251, EveryDefinedByteComesBackFromItsUtf8) {
  for (int code = 0; code < 256; ++code) {
    SCOPED_TRACE(code);
    const std::string byte(1, static_cast<char>(code));
    EXPECT_EQ(Cp1251FromUtf8(Utf8FromCp1251(byte)), code == 0x98 ? "?" : byte);
  }
}

}  // namespace
