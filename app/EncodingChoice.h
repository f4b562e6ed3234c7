#pragma once

#include "words/TextEncoding.h"

// How the run picks the encoding it reads the chosen text in.
struct EncodingChoice {
  enum Way {
    // The check decides; where it finds another encoding than DOS, the user is asked.
    kAsk,
    // The check decides, and nobody is asked.
    kAsFound,
    // The encoding given, whatever the check would find; UTF-16 in the byte order its start
    // shows (Utf16ByteOrderOf).
    kGiven,
  };
  Way way = kAsk;
  TextEncoding given = TextEncoding::kDos;
};
