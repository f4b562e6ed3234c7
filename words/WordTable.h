#pragma once

#include <cstdint>
#include <map>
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
  // The same for a word all in lower case followed by at least kWordPadding more bytes
  // that can be read (their values do not matter): the reader's fast way in.
  static constexpr std::size_t kWordPadding = 8;
  void AddLowerCaseWord(const char* lower, std::size_t length);
  // Whether the slot of a capitalised word's length, which must exist, holds a matching entry.
  bool FindWord(std::string_view capitalized) const;
  // Entries over all slots, placeholders not counted.
  std::int64_t CountDistinctWords() const;

  // A long word's match key: its first eight key bytes, and a hash of all of them.
  struct Key {
    std::uint64_t head;
    std::uint64_t hash;
  };

  // The longest word's length, H.
  std::size_t HighestLength() const { return highest_; }
  // The slot of a length 0..H; a length without words has an empty slot (placeholder only).
  const LengthSlot& Slot(std::size_t length) const;
  // Calls visit(length, slot) for every length that has occurrences, shortest first.
  template <class Visit>
  void ForEachUsedSlot(Visit&& visit) const;

 private:
  // The keys of one length's entries when they fit in eight bytes, in lower case, zero-filled:
  // an open-addressing set where 0 marks a free place. The key bytes alone decide a match.
  struct ShortKeySet {
    std::vector<std::uint64_t> keys = std::vector<std::uint64_t>(8);
    int shift = 61;  // 64 - log2(keys.size())
    bool Contains(std::uint64_t key) const;
    // Adds a key not yet in the set, which will then hold `count` keys.
    void Insert(std::uint64_t key, std::size_t count);
  };
  // Open-addressing index of the entries of one length whose keys are longer, keyed by the
  // entry's leading characters that decide a match.
  struct Bucket {
    std::uint32_t hash = 0;   // part of the entry's key hash
    std::uint32_t entry = 0;  // index into Words; 0 = free
  };
  struct SlotIndex {
    std::vector<Bucket> buckets = std::vector<Bucket>(8);
    std::size_t mask = 7;  // buckets.size() - 1
    // The first eight key bytes of every entry, by entry: most mismatches are decided here.
    std::vector<std::uint64_t> heads{0};
  };
  struct StoredSlot {
    LengthSlot slot;
    ShortKeySet shortKeys;  // for lengths up to ten
    SlotIndex index;        // for longer ones
  };
  // Lengths below this are kept in a plain array; longer ones, rare, only where words have
  // them, so that one enormous word does not cost a slot for every shorter length.
  static constexpr std::size_t kDenseLengths = 64;

  StoredSlot& StoredSlotFor(std::size_t length);
  const StoredSlot* FindStoredSlot(std::size_t length) const;
  static void AddLongKeyWord(StoredSlot& stored, std::string_view lower);
  static void AddShortKeyEntry(StoredSlot& stored, std::string_view lower, std::uint64_t key);
  static void AddEntry(StoredSlot& stored, std::string_view lower, Key key);
  // The index in Words of the entry matching a word (capitalised or in lower case), or 0.
  static std::uint32_t FindEntry(const StoredSlot& stored, std::string_view word, Key key);
  static void InsertEntry(StoredSlot& stored, Key key, std::uint32_t entry);
  static void PlaceBucket(SlotIndex& index, Bucket bucket);

  std::vector<StoredSlot> dense_;
  std::map<std::size_t, StoredSlot> sparse_;
  std::size_t highest_ = 0;
  std::string scratch_;
};

template <class Visit>
void WordTable::ForEachUsedSlot(Visit&& visit) const {
  for (std::size_t length = 1; length < dense_.size(); ++length) {
    if (dense_[length].slot.Occurrences != 0) visit(length, dense_[length].slot);
  }
  for (const auto& [length, stored] : sparse_) visit(length, stored.slot);
}
