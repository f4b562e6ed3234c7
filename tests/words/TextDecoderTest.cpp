#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "tests/support/EncodedText.h"
#include "tests/support/RussianProse.h"
#include "words/CharClass.h"
#include "words/Koi8rDecoder.h"
#include "words/LineRule.h"
#include "words/TextDecoder.h"

namespace {

const std::string kNon(1, static_cast<char>(kNonLetter));

// The text with every '#' the non-letter.
std::string NonLetters(std::string text) {
  std::replace(text.begin(), text.end(), '#', static_cast<char>(kNonLetter));
  return text;
}

// The whole text decoded in blocks of the given sizes, in turn (0: the rest at once).
std::string Decoded(std::string_view text, TextEncoding encoding,
                    const std::vector<std::size_t>& blocks = {0}, bool fastPaths = true) {
  TextDecoder decoder(encoding);
  decoder.UseFastPaths(fastPaths);
  std::string decoded;
  for (std::size_t at = 0, i = 0; at < text.size(); ++i) {
    const std::size_t size =
        blocks[i % blocks.size()] == 0 ? text.size() - at : blocks[i % blocks.size()];
    decoded += decoder.Decode(text.substr(at, size));
    at += std::min(size, text.size() - at);
  }
  decoded += decoder.Finish();
  return decoded;
}

// What the word reader can tell of decoded text: its letters and ASCII; every other code is the
// same non-letter to it.
std::string AsRead(std::string_view decoded) {
  std::string read(decoded);
  for (char& c : read) {
    const auto code = static_cast<unsigned char>(c);
    if (code >= 0x80 && !IsCp1251Letter(code)) c = static_cast<char>(kNonLetter);
  }
  return read;
}

std::string Printed(std::string_view bytes) {
  return testing::PrintToString(std::string(bytes));
}

// Texts to split: Russian prose, signs, other scripts, emoji and byte order marks, and bytes
// that are no UTF-8 at all.
std::vector<std::string> MixedUtf8Texts() {
  std::vector<std::string> texts = {
      std::string(kProse),
      std::string(kDialogue) + std::string(kPoem),
      "\xEF\xBB\xBF" + std::string(kPoem),
      "Ёлка → ёж… «Да» — 😀 中文 ǅ \xEF\xBB\xBF ∑ x\r\n",
  };
  std::mt19937 random(11);
  const std::string pieces[] = {"а",
                                "Я",
                                "ё",
                                "Ё",
                                "w",
                                " ",
                                "\r\n",
                                "\n",
                                "-",
                                "—",
                                "😀",
                                "\xD0",
                                "\xD1",
                                "\x80",
                                "\xBF",
                                "\xE2\x80",
                                "\xF0\x9F\x98",
                                "\xC0\xAF",
                                "\xED\xA0\x80",
                                "\xF5",
                                "\xFF",
                                "\xEF\xBB\xBF",
                                "ѣ",
                                "Ґ"};
  for (int i = 0; i < 200; ++i) {
    std::string text;
    for (std::size_t n = random() % 120; n > 0; --n) text += pieces[random() % std::size(pieces)];
    texts.push_back(text);
  }
  return texts;
}

TEST(TextDecoder, EveryFormOfATextHasTheSameLettersAndLineEnds) {
  const std::string texts[] = {
      std::string(kProse),
      "Ёжик, ЁЖИК, ёжик; съешь же ещё этих мягких французских булок, да выпей чаю! "
      "The quick brown fox 0123456789 -_=+()[]{}\r\nкоНец\r\n",
  };
  for (const std::string& text : texts) {
    const std::string expected = AsRead(Cp1251FromUtf8(text));
    for (const TextEncoding encoding : kEveryEncoding) {
      if (encoding == TextEncoding::kDos) continue;
      SCOPED_TRACE(std::string(TextEncodingName(encoding)));
      EXPECT_EQ(AsRead(Decoded(EncodedText(text, encoding), encoding)), expected);
      EXPECT_EQ(AsRead(Decoded(EncodedText(text, encoding), encoding, {0}, false)), expected);
    }
  }
  // Signs and letters that Windows-1251 has but does not count as letters, and the characters
  // it does not have, are all one non-letter.
  const std::string signs = "«Ђ» — № Ў ў\u00a0…";
  for (const TextEncoding encoding :
       {TextEncoding::kWindows1251, TextEncoding::kUtf8, TextEncoding::kUtf16Le}) {
    SCOPED_TRACE(std::string(TextEncodingName(encoding)));
    EXPECT_EQ(AsRead(Decoded(EncodedText(signs, encoding), encoding)), NonLetters("### # # # ###"));
  }
  EXPECT_EQ(Decoded("\xE2\x86\x92 \xF0\x9F\x98\x80 \xE4\xB8\xAD\xD1\xA3", TextEncoding::kUtf8),
            NonLetters("# # ##"));
}

TEST(TextDecoder, DosAndWindows1251TextPassAsTheyAre) {
  std::string every;
  for (int byte = 0; byte < 256; ++byte) every += static_cast<char>(byte);
  EXPECT_EQ(Decoded(every, TextEncoding::kDos, {7}), every);
  EXPECT_EQ(Decoded(every, TextEncoding::kWindows1251, {7}), every);
  EXPECT_EQ(TextDecoder(TextEncoding::kDos).Kind(), TextKind::kDos);
  for (const TextEncoding encoding : kEveryEncoding) {
    if (encoding != TextEncoding::kDos) {
      EXPECT_EQ(TextDecoder(encoding).Kind(), TextKind::kWindows1251);
    }
  }
}

// Each byte that is no part of a valid character is one non-letter; a byte order mark only at
// the very start is none.
TEST(Utf8Decoder, BadBytesAreOneNonLetterEach) {
  struct Case {
    std::string_view bytes;
    std::string decoded;
  };
  const std::string a = Cp1251FromUtf8("а");
  const Case cases[] = {
      {"\xD0\xB0", a},
      {"\xEF\xBB\xBF\xD0\xB0", a},
      {"\xEF\xBB\xBF\xEF\xBB\xBF", kNon},
      {"\xEF\xBB\xBF", ""},
      {"\xEF\xBB", kNon + kNon},
      {"\xEF\xBB"
       "a",
       kNon + kNon + "a"},
      {"\xD0", kNon},
      {"\xD0"
       "a",
       kNon + "a"},
      {"\xD0\xD0\xB0", kNon + a},
      {"\xB0\xD0\xB0", kNon + a},
      {"\xC0\xAF\xC1\xBF", kNon + kNon + kNon + kNon},                        // overlong
      {"\xE0\x80\xAF", kNon + kNon + kNon},                                   // overlong
      {"\xF0\x80\x80\xAF", kNon + kNon + kNon + kNon},                        // overlong
      {"\xED\xA0\x80\xED\xBF\xBF", kNon + kNon + kNon + kNon + kNon + kNon},  // surrogates
      {"\xF4\x90\x80\x80", kNon + kNon + kNon + kNon},                        // past U+10FFFF
      {"\xF5\xF8\xFC\xFE\xFF", kNon + kNon + kNon + kNon + kNon},
      {"\xE2\x80"
       "-\r\n",
       kNon + kNon + "-\r\n"},
      {"\xF0\x9F\x98", kNon + kNon + kNon},
      {"\xF0\x9F\x98\x80", kNon},
      {"x\r\xE2\x80\x94\n", "x\r" + kNon + "\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Printed(c.bytes));
    for (const bool fast : {true, false}) {
      EXPECT_EQ(Decoded(c.bytes, TextEncoding::kUtf8, {0}, fast), c.decoded);
      EXPECT_EQ(Decoded(c.bytes, TextEncoding::kUtf8, {1}, fast), c.decoded);
    }
  }
}

// Whatever the blocks, the text decodes as if whole, through the plain reading and the fast
// path alike: a character or a bad byte cut at any block's edge, in any block size.
TEST(Utf8Decoder, BlocksOfAnySizeDecodeAsTheWholeText) {
  std::mt19937 random(5);
  for (const std::string& text : MixedUtf8Texts()) {
    SCOPED_TRACE(Printed(text.substr(0, 80)));
    const std::string whole = Decoded(text, TextEncoding::kUtf8, {0}, false);
    ASSERT_EQ(Decoded(text, TextEncoding::kUtf8), whole);
    for (const std::size_t block : {1, 2, 3, 5, 31, 32, 33, 64}) {
      ASSERT_EQ(Decoded(text, TextEncoding::kUtf8, {block}), whole) << "blocks of " << block;
    }
    const std::vector<std::size_t> blocks = {1 + random() % 40, 1 + random() % 3,
                                             1 + random() % 70};
    ASSERT_EQ(Decoded(text, TextEncoding::kUtf8, blocks), whole);
  }
}

// Every byte value at every position of Russian text long enough for the fast path, which
// takes a window only when it holds just ASCII and D0 xx, D1 xx, and must then agree.
TEST(Utf8Decoder, FastPathAgreesWithThePlainReadingForEveryByteAtEveryPosition) {
  if (!Utf8Decoder::FastPathRunnable()) GTEST_SKIP() << "no AVX2 here";
  const std::string base = "Щука ёрш, ЁЛКА - съешь\r\nполон ящик эха, фью! ЮНЫЙ ЦАРЬ гжиз";
  for (std::size_t at = 0; at < base.size(); ++at) {
    for (int value = 0; value < 256; ++value) {
      std::string text = base;
      text[at] = static_cast<char>(value);
      const std::string plain = Decoded(text, TextEncoding::kUtf8, {0}, false);
      if (Decoded(text, TextEncoding::kUtf8, {0}, true) == plain) continue;
      ADD_FAILURE() << "byte " << value << " at " << at;
      return;
    }
  }
  // Every letter of D0 80..D1 BF, and ё, Ё among them, at every offset in a window.
  std::string letters;
  for (int lead = 0xD0; lead <= 0xD1; ++lead) {
    for (int second = 0x80; second <= 0xBF; ++second) {
      letters += static_cast<char>(lead);
      letters += static_cast<char>(second);
    }
  }
  for (std::size_t shift = 0; shift < 32; ++shift) {
    const std::string text = std::string(shift, 'x') + letters;
    ASSERT_EQ(Decoded(text, TextEncoding::kUtf8), Decoded(text, TextEncoding::kUtf8, {0}, false));
  }
}

TEST(Utf16Decoder, UnitsSurrogatesAndOddBytes) {
  struct Case {
    std::string_view littleEndian;  // the big-endian form swaps each pair
    std::string decoded;
  };
  const std::string ya = Cp1251FromUtf8("я");
  const Case cases[] = {
      {{"\xFF\xFE\x4F\x04", 4}, ya},
      {{"\x4F\x04\xFF\xFE", 4}, ya + kNon},  // a byte order mark after the start
      {{"\xFF\xFE", 2}, ""},
      {{"\x01\x04\x51\x04\x10\x04\x4F\x04", 8}, Cp1251FromUtf8("ЁёАя")},
      {{"\x3D\xD8\x00\xDE\x41\x00", 6}, kNon + "A"},   // a pair: one character
      {{"\x3D\xD8\x41\x00", 4}, kNon + "A"},           // a high surrogate alone
      {{"\x3D\xD8\x3D\xD8\x00\xDE", 6}, kNon + kNon},  // high, then a pair
      {{"\x00\xDE\x41\x00", 4}, kNon + "A"},           // a low surrogate alone
      {{"\x3D\xD8", 2}, kNon},                         // cut by the end
      {{"\x41\x00\x42", 3}, "A" + kNon},               // an odd byte
      {{"\x3D\xD8\x42", 3}, kNon + kNon},
      {{"\xFF", 1}, kNon},
      {{"\x0D\x00\x0A\x00\x2D\x00\x0A\x00", 8}, "\r\n-\n"},
  };
  for (const Case& c : cases) {
    std::string bigEndian(c.littleEndian);
    for (std::size_t i = 0; i + 1 < bigEndian.size(); i += 2)
      std::swap(bigEndian[i], bigEndian[i + 1]);
    for (const auto& [encoding, bytes] :
         {std::pair{TextEncoding::kUtf16Le, std::string(c.littleEndian)},
          std::pair{TextEncoding::kUtf16Be, bigEndian}}) {
      SCOPED_TRACE(std::string(TextEncodingName(encoding)) + " " + Printed(bytes));
      EXPECT_EQ(Decoded(bytes, encoding), c.decoded);
      EXPECT_EQ(Decoded(bytes, encoding, {1}), c.decoded);
    }
  }
}

// Units of every kind at random, split into blocks of any size, through the plain reading and
// the fast path: always the text decoded whole.
TEST(Utf16Decoder, BlocksOfAnySizeDecodeAsTheWholeText) {
  std::mt19937 random(3);
  const char16_t units[] = {0x0041, 0x0020, 0x000D, 0x000A, 0x002D, 0x0410, 0x044F, 0x0401,
                            0x0451, 0x0400, 0x045F, 0x0460, 0x00AB, 0x2014, 0xFEFF, 0xD83D,
                            0xDE00, 0xDBFF, 0xDC00, 0x4E2D, 0x040F, 0x0450, 0x0080, 0x007F};
  for (int i = 0; i < 300; ++i) {
    std::string text;
    for (std::size_t n = random() % 90; n > 0; --n) {
      const char16_t unit = units[random() % std::size(units)];
      text += static_cast<char>(unit & 0xFF);
      text += static_cast<char>(unit >> 8);
    }
    if (i % 3 == 0) text += 'x';  // an odd byte at the end
    SCOPED_TRACE(Printed(text));
    for (const TextEncoding encoding : {TextEncoding::kUtf16Le, TextEncoding::kUtf16Be}) {
      const std::string whole = Decoded(text, encoding, {0}, false);
      ASSERT_EQ(Decoded(text, encoding), whole);
      for (const std::size_t block : {1, 2, 3, 15, 16, 17}) {
        ASSERT_EQ(Decoded(text, encoding, {block}), whole) << "blocks of " << block;
      }
      ASSERT_EQ(Decoded(text, encoding, {1 + random() % 40, 1 + random() % 5}), whole);
    }
  }
}

TEST(Koi8r, EveryByteBecomesItsCharacterInWindows1251) {
  for (int byte = 0; byte < 256; ++byte) {
    const auto code = static_cast<unsigned char>(byte);
    EXPECT_EQ(Cp1251FromKoi8r(code), Cp1251LetterOf(UnicodeOfKoi8r(code))) << byte;
  }
  // The fast path: every byte value at every position of a full window and a half.
  if (!Koi8rFastPathRunnable()) GTEST_SKIP() << "no AVX2 here";
  for (std::size_t at = 0; at < 48; ++at) {
    for (int value = 0; value < 256; ++value) {
      unsigned char bytes[48];
      for (std::size_t i = 0; i < 48; ++i) bytes[i] = static_cast<unsigned char>(i * 53 + 7);
      bytes[at] = static_cast<unsigned char>(value);
      char fast[48];
      DecodeKoi8r(bytes, 48, fast, true);
      for (std::size_t i = 0; i < 48; ++i) {
        ASSERT_EQ(static_cast<unsigned char>(fast[i]), Cp1251FromKoi8r(bytes[i]))
            << "byte " << value << " at " << at << ", read at " << i;
      }
    }
  }
}

// The count of lines is that of the decoded text, which the reading reads, in blocks of any
// size: lone LFs end lines in every encoding but DOS's.
TEST(TextLineCounter, CountsTheLinesOfTheDecodedText) {
  const std::string texts[] = {
      "",
      "a",
      "\r\n",
      "а\nб\n\nв",
      "а\r\nб\r\n",
      "а\rб\r\r\nв\n\r",
      "\n\n\n",
      std::string(kProse),
      "ё\xF0\x9F\x98\x80\n",
  };
  for (const std::string& text : texts) {
    for (const TextEncoding encoding : kEveryEncoding) {
      const std::string bytes = EncodedText(text, encoding);
      SCOPED_TRACE(std::string(TextEncodingName(encoding)) + " " + Printed(bytes));
      LineCounter decoded(TextDecoder(encoding).Kind());
      decoded.Read(Decoded(bytes, encoding));
      for (const std::size_t block : {std::size_t{1}, std::size_t{3}, bytes.size() + 1}) {
        TextLineCounter counter(encoding);
        for (std::size_t at = 0; at < bytes.size(); at += block) {
          counter.Read(std::string_view(bytes).substr(at, block));
        }
        EXPECT_EQ(counter.Lines(), decoded.Lines()) << "blocks of " << block;
      }
    }
  }
  // Not a line: a byte order mark alone; a line: an odd byte, and a broken character.
  const std::pair<std::string, TextEncoding> edges[] = {
      {"\xEF\xBB\xBF", TextEncoding::kUtf8},
      {"\xEF\xBB", TextEncoding::kUtf8},
      {"\xFF\xFE", TextEncoding::kUtf16Le},
      {std::string("\xFE\xFF\x00", 3), TextEncoding::kUtf16Be},
      {"\xD0", TextEncoding::kUtf8},
      {"a\r\n\xEF\xBB\xBF", TextEncoding::kUtf8},
  };
  const std::int64_t lines[] = {0, 1, 0, 1, 1, 2};
  for (std::size_t i = 0; i < std::size(edges); ++i) {
    TextLineCounter counter(edges[i].second);
    counter.Read(edges[i].first);
    EXPECT_EQ(counter.Lines(), lines[i]) << Printed(edges[i].first);
  }
}

}  // namespace
