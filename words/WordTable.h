#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The words of the text collected by length.
struct LengthSlot {
  // Word occurrences of this length; always a whole number.
  double Occurrences = 0;
  // Element 0 is an empty placeholder; elements 1.. are the distinct words of this length,
  // capitalised, in the order first met.
  std::vector<std::string> Words{std::string()};
};

// The first character in upper case, the rest in lower case, by the Windows-1251 case pairs
// (Latin a-z, Cyrillic а-я, ё).
std::string CapitalizeWord(std::string_view word);

// For every length, the count of occurrences and the list of distinct words. Two words of
// one length are the same entry when they agree in all but their last two letters (words of
// up to three letters must agree whole).
class WordTable {
 public:
  WordTable();

  // Back to slot 0 alone.
  void ResetWordTable();
  // Counts one occurrence of a non-empty word and records it when its entry is new.
  void AddWord(std::string_view word);
  // Whether the slot of a capitalised word's length, which must exist, holds a matching entry.
  bool FindWord(std::string_view capitalized) const;
  // Entries over all slots, placeholders not counted.
  std::int64_t CountDistinctWords() const;

  // Slots 0..H, indexed by word length.
  const std::vector<LengthSlot>& Slots() const { return slots_; }
  std::size_t HighestLength() const { return slots_.size() - 1; }

 private:
  // Open-addressing set of entry indices of one slot, keyed by the entry's match key.
  struct SlotIndex {
    std::vector<std::uint32_t> buckets;  // entry index into Words, 0 = free
    std::size_t used = 0;  // entries placed
  };

  std::size_t FindEntry(std::string_view word, std::uint64_t hash) const;
  void InsertEntry(std::size_t length, std::uint64_t hash, std::uint32_t entry);
  static void PlaceEntry(SlotIndex& index, std::uint64_t hash, std::uint32_t entry);

  std::vector<LengthSlot> slots_;
  std::vector<SlotIndex> index_;
};
