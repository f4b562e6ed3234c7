#include "words/SingleByteEncoding.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <cstdint>

#include "words/CharClass.h"

namespace {

// The Russian letters а..я, then ё.
constexpr int kAlphabet = 33;
constexpr int kYo = 32;

// How often each letter stands in Russian text: the base-2 logarithm of its share, in
// hundredths of a bit (о 11 %, е 8.5 %, а 8 % ... ъ and ё 0.04 %).
constexpr std::array<int, kAlphabet> kLetterBits = {
    -364, -597, -446, -588, -507,  -356, -673, -592, -377, -637, -484,
    -451, -496, -390, -319, -515,  -440, -419, -400, -525, -859, -669,
    -770, -612, -710, -812, -1129, -572, -584, -829, -729, -564, -1129,
};
// Capitals: about one letter in twenty.
constexpr int kSmallBits = -7;
constexpr int kCapitalBits = -432;
// A letter of a word Russian could not have; a byte of the upper half that is no letter; and
// one that is a sign of text in the encoding (its no-break space, quotation marks, dashes, №,
// °). Box-drawing characters are no such signs: in the other readings they are letters.
constexpr int kNoWordBits = -1200;
constexpr int kNonLetterBits = -800;
constexpr int kSignBits = -200;
// The least a reading other than DOS must score over it, for each of its letters in words.
constexpr int kLeastBitsOverDos = 100;
// The least a reading must score on average over the bytes of the upper half: Russian text in
// its own encoding scores about -480, the letters' entropy and their cases.
constexpr int kLeastAverageBits = -650;

// A byte of the upper half as a reading sees it: a letter (0..32) and its case, or none, and
// then whether it is a sign of text.
struct Letter {
  int index = -1;
  bool capital = false;
  bool sign = false;
};
using Reading = std::array<Letter, 128>;

constexpr Reading DosReading() {
  Reading reading{};
  for (int i = 0; i < 32; ++i) reading[i] = {i, true};                      // А..Я
  for (int i = 0; i < 16; ++i) reading[0xA0 - 0x80 + i] = {i, false};       // а..п
  for (int i = 0; i < 16; ++i) reading[0xE0 - 0x80 + i] = {16 + i, false};  // р..я
  reading[0xF0 - 0x80] = {kYo, true};
  reading[0xF1 - 0x80] = {kYo, false};
  // ° ∙ · √ № ¤ ■ no-break space
  for (int byte = 0xF8; byte <= 0xFF; ++byte) reading[byte - 0x80].sign = true;
  return reading;
}

constexpr Reading Koi8rReading() {
  Reading reading{};
  for (int i = 0; i < 32; ++i) {
    const int index = char_class_detail::kKoi8rSmallLetters[i] - 0xE0;
    reading[0xC0 - 0x80 + i] = {index, false};
    reading[0xE0 - 0x80 + i] = {index, true};
  }
  reading[0xA3 - 0x80] = {kYo, false};
  reading[0xB3 - 0x80] = {kYo, true};
  for (const int byte : {0x9A, 0x9C, 0x9E, 0xBF})
    reading[byte - 0x80].sign = true;  // no-break space ° · ©
  return reading;
}

constexpr Reading Windows1251Reading() {
  Reading reading{};
  for (int i = 0; i < 32; ++i) {
    reading[0xC0 - 0x80 + i] = {i, true};
    reading[0xE0 - 0x80 + i] = {i, false};
  }
  reading[kCapitalYo - 0x80] = {kYo, true};
  reading[kSmallYo - 0x80] = {kYo, false};
  // „ … ‘ ’ “ ” – — no-break space § « soft hyphen ° № »
  for (const int byte :
       {0x84, 0x85, 0x91, 0x92, 0x93, 0x94, 0x96, 0x97, 0xA0, 0xA7, 0xAB, 0xAD, 0xB0, 0xB9, 0xBB}) {
    reading[byte - 0x80].sign = true;
  }
  return reading;
}

constexpr Reading kDos = DosReading();
constexpr Reading kKoi8r = Koi8rReading();
constexpr Reading kWindows1251 = Windows1251Reading();

// Letters no Russian word starts with: ъ, ь, ы; the words of one letter; and the vowels, one of
// which every word of more letters has, but abbreviations in capitals.
constexpr int kHardSign = 26;
constexpr int kYery = 27;
constexpr int kSoftSign = 28;
constexpr std::array<int, 8> kOneLetterWords = {0, 2, 8, 10, 14, 17, 19, 31};  // а в и к о с у я
constexpr std::array<int, 10> kVowels = {0,  5,  8,  14, 19,
                                         27, 29, 30, 31, kYo};  // а е и о у ы э ю я ё

constexpr bool IsIn(int index, const auto& letters) {
  return std::ranges::any_of(letters, [index](int letter) { return letter == index; });
}

struct Score {
  std::int64_t bits = 0;
  std::int64_t upperHalf = 0;  // bytes of the upper half
  std::int64_t letters = 0;    // in words Russian could have
  std::bitset<kAlphabet> distinct;
};

class Scorer {
 public:
  explicit Scorer(const Reading& reading) : reading_(reading) {}

  void Add(unsigned char byte) {
    const Letter letter = byte >= 0x80 ? reading_[byte - 0x80] : Letter{};
    if (letter.index >= 0 && length_ < word_.size()) {
      word_[length_++] = letter;
      ++score_.upperHalf;
      return;
    }
    EndWord();
    if (byte >= 0x80) {
      ++score_.upperHalf;
      score_.bits += letter.index >= 0 ? kNoWordBits  // a word too long
                     : letter.sign     ? kSignBits
                                       : kNonLetterBits;
    }
  }

  Score Result() {
    EndWord();
    return score_;
  }

 private:
  bool CouldBeRussian() const {
    const Letter first = word_[0];
    if (first.index == kHardSign || first.index == kSoftSign || first.index == kYery) return false;
    if (length_ == 1) return IsIn(first.index, kOneLetterWords);
    const bool allCapitals = word_[1].capital;
    bool vowel = IsIn(first.index, kVowels);
    for (std::size_t i = 1; i < length_; ++i) {
      if (word_[i].capital != allCapitals) return false;
      if (i >= 2 && word_[i].index == word_[i - 1].index && word_[i].index == word_[i - 2].index) {
        return false;
      }
      vowel = vowel || IsIn(word_[i].index, kVowels);
    }
    return (first.capital || !allCapitals) && (vowel || allCapitals);
  }

  void EndWord() {
    if (length_ == 0) return;
    if (CouldBeRussian()) {
      for (std::size_t i = 0; i < length_; ++i) {
        score_.bits += kLetterBits[word_[i].index] + (word_[i].capital ? kCapitalBits : kSmallBits);
        score_.distinct.set(word_[i].index);
      }
      score_.letters += static_cast<std::int64_t>(length_);
    } else {
      score_.bits += kNoWordBits * static_cast<std::int64_t>(length_);
    }
    length_ = 0;
  }

  const Reading& reading_;
  std::array<Letter, 40> word_{};
  std::size_t length_ = 0;
  Score score_;
};

Score ScoreOf(std::string_view text, const Reading& reading) {
  Scorer scorer(reading);
  for (const char byte : text) scorer.Add(static_cast<unsigned char>(byte));
  return scorer.Result();
}

bool Enough(const Score& score) {
  // In its own reading nearly every byte of the upper half of Russian text is a letter of a
  // word; in the others most are no letters or stand in no such word.
  return score.letters >= kLeastLetters && 4 * score.letters >= 3 * score.upperHalf &&
         static_cast<int>(score.distinct.count()) >= kLeastDistinctLetters &&
         score.bits >= kLeastAverageBits * score.upperHalf;
}

}  // namespace

TextEncoding SingleByteEncodingOf(std::string_view text) {
  const Score dos = ScoreOf(text, kDos);
  const Score koi8r = ScoreOf(text, kKoi8r);
  const Score windows1251 = ScoreOf(text, kWindows1251);
  const bool koi8rBetter = koi8r.bits > windows1251.bits;
  const Score& best = koi8rBetter ? koi8r : windows1251;
  if (best.bits - dos.bits < kLeastBitsOverDos * best.letters || !Enough(best)) {
    return TextEncoding::kDos;
  }
  return koi8rBetter ? TextEncoding::kKoi8r : TextEncoding::kWindows1251;
}
