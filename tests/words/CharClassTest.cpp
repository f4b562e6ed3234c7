#include <gtest/gtest.h>

#include "words/CharClass.h"

namespace {

struct RecodeCase {
  int input;
  int recoded;
  bool letter;
};

TEST(CharClass, RecodesDosLettersAndClassifiesTheResult) {
  const RecodeCase cases[] = {
      {128, 192, true},   // DOS А
      {175, 239, true},   // DOS п
      {224, 240, true},   // DOS р, and Windows а turned into р
      {239, 255, true},   // DOS я
      {240, 168, true},   // DOS Ё, and Windows р turned into Ё
      {241, 184, true},   // DOS ё, and Windows с turned into ё
      {168, 232, true},   // Windows Ё turned into и
      {192, 192, true},   // Windows capitals stay
      {176, 176, false},  // shading block stays and separates
      {184, 184, true},   // stays, and is ё
      {200, 200, true},   // box drawing stays, and is И
      {223, 223, true},  {242, 242, true},    {255, 255, true},  {'A', 'A', true},
      {'z', 'z', true},  {'0', '0', false},   {'_', '_', false}, {'-', '-', false},
      {' ', ' ', false}, {'\n', '\n', false}, {0, 0, false},     {26, 26, false},
      {127, 127, false}, {191, 191, false},   {185, 185, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input);
    EXPECT_EQ(RecodeChar(static_cast<unsigned char>(c.input)), c.recoded);
    EXPECT_EQ(IsWordChar(static_cast<unsigned char>(c.recoded)), c.letter);
  }
}

TEST(CharClass, OnlyLetterCodesSurviveRecoding) {
  // Every letter a word can hold after recoding has a case pair in Windows-1251.
  for (int input = 0; input < 256; ++input) {
    const int code = RecodeChar(static_cast<unsigned char>(input));
    if (!IsWordChar(static_cast<unsigned char>(code))) continue;
    const bool latin = (code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z');
    EXPECT_TRUE(latin || code == 168 || code == 184 || code >= 192) << input;
  }
}

}  // namespace
