#pragma once

#include <string_view>

#include "words/TextEncoding.h"

// Which of the three single-byte encodings of Russian text a text is in: DOS (CP866), KOI8-R
// or Windows-1251. All three put the Russian letters in the upper half, at different places, so
// the bytes of a text read in the wrong one are letters of other frequencies, in other cases,
// or no letters at all.
//
// Each reading is scored over the bytes of the upper half. Its words (runs of its letters) are
// taken for Russian ones when they could be: small letters, a capital and small letters, or
// capitals only; no letter three times running; not starting with ъ, ь or ы; with a vowel,
// unless in capitals; of one letter only а в и к о с у я. Each letter of such a word scores the
// logarithm of how often that letter stands in Russian text, less much for a capital; every
// letter of any other word, and every byte of the upper half that is no letter, scores less
// than the rarest letter, and a sign of text in the encoding (a no-break space, quotation
// marks, dashes) a little. KOI8-R or Windows-1251 is the answer only where it scores best of
// the three and a bit a letter over DOS, from kLeastLetters letters in such words on,
// kLeastDistinctLetters of them different, three quarters of the upper half at least: so a
// short text, a few words repeated, a table of box-drawing characters or a text of rare
// letters stays DOS.
TextEncoding SingleByteEncodingOf(std::string_view text);

// How much a reading must show before it is taken over DOS.
inline constexpr int kLeastLetters = 50;
inline constexpr int kLeastDistinctLetters = 12;
