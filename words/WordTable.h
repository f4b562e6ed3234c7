#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "words/WordList.h"

// The words of the text collected by length.
struct LengthSlot {
  // Word occurrences of this length; always a whole number.
  double Occurrences = 0;
  // Element 0 is an empty placeholder; elements 1.. are the distinct words of this length,
  // capitalised, in the order first met.
  WordList Words;
};

// The first character in upper case, the rest in lower case, by the Windows-1251 case pairs
// (Latin a-z, Cyrillic а-я, ё).
std::string CapitalizeWord(std::string_view word);

// For every length, the count of occurrences and the list of distinct words. Two words of
// one length are the same entry when they agree in all but their last two letters (words of
// up to three letters must agree whole). Only letters (IsWordChar of CharClass.h) may reach
// the table: checked where assertions are on.
class WordTable {
 public:
  WordTable();
  ~WordTable();
  WordTable(const WordTable&) = delete;
  WordTable& operator=(const WordTable&) = delete;

  // Back to slot 0 alone.
  void ResetWordTable();
  // Counts one occurrence of a non-empty word of letters and records it when its entry is new.
  void AddWord(std::string_view word);
  // The same for a word of letters all in lower case, followed by at least kWordPadding more
  // bytes that can be read (their values do not matter): the reader's fast way in.
  static constexpr std::size_t kWordPadding = 8;
  void AddLowerCaseWord(const char* lower, std::size_t length);
  // Whether the table holds an entry that a capitalised word would share.
  bool FindWord(std::string_view capitalized) const;
  // Entries over all slots, placeholders not counted.
  std::int64_t CountDistinctWords() const;

  // The longest word's length, H.
  std::size_t HighestLength() const;
  // The slot of a length 0..H; a length without words has an empty slot (placeholder only).
  const LengthSlot& Slot(std::size_t length) const;
  // Calls visit(length, slot) for every length that has occurrences, shortest first.
  void ForEachUsedSlot(const std::function<void(std::size_t, const LengthSlot&)>& visit) const;

 private:
  // The slots and the sets that find a word's entry in them (WordTable.cpp).
  struct Storage;
  std::unique_ptr<Storage> storage_;
};
