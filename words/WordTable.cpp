#include "words/WordTable.h"

#include <array>

namespace {

constexpr std::array<unsigned char, 256> MakeCaseTable(bool upper) {
  std::array<unsigned char, 256> table{};
  for (int code = 0; code < 256; ++code) table[code] = static_cast<unsigned char>(code);
  for (int lower = 97; lower <= 122; ++lower) {
    table[upper ? lower : lower - 32] = static_cast<unsigned char>(upper ? lower - 32 : lower);
  }
  for (int lower = 224; lower <= 255; ++lower) {
    table[upper ? lower : lower - 32] = static_cast<unsigned char>(upper ? lower - 32 : lower);
  }
  table[upper ? 184 : 168] = upper ? 168 : 184;
  return table;
}

constexpr std::array<unsigned char, 256> kToUpper = MakeCaseTable(true);
constexpr std::array<unsigned char, 256> kToLower = MakeCaseTable(false);

// The character at position i of the word's capitalised form.
unsigned char CapitalizedAt(std::string_view word, std::size_t i) {
  const auto code = static_cast<unsigned char>(word[i]);
  return i == 0 ? kToUpper[code] : kToLower[code];
}

// How many leading characters decide whether two words of this length are one entry.
std::size_t KeyLength(std::size_t length) { return length > 3 ? length - 2 : length; }

std::uint64_t KeyHash(std::string_view word) {
  std::uint64_t hash = 0xcbf29ce484222325ULL;
  const std::size_t keyLength = KeyLength(word.size());
  for (std::size_t i = 0; i < keyLength; ++i) {
    hash = (hash ^ CapitalizedAt(word, i)) * 0x100000001b3ULL;
  }
  return hash ^ (hash >> 29);
}

bool SameKey(std::string_view entry, std::string_view word) {
  const std::size_t keyLength = KeyLength(word.size());
  for (std::size_t i = 0; i < keyLength; ++i) {
    if (static_cast<unsigned char>(entry[i]) != CapitalizedAt(word, i)) return false;
  }
  return true;
}

constexpr std::size_t kFirstBucketCount = 8;

}  // namespace

std::string CapitalizeWord(std::string_view word) {
  std::string result(word.size(), '\0');
  for (std::size_t i = 0; i < word.size(); ++i) result[i] = static_cast<char>(CapitalizedAt(word, i));
  return result;
}

WordTable::WordTable() { ResetWordTable(); }

void WordTable::ResetWordTable() {
  slots_.assign(1, LengthSlot{});
  index_.assign(1, SlotIndex{});
}

void WordTable::AddWord(std::string_view word) {
  const std::size_t length = word.size();
  if (length > HighestLength()) {
    slots_.resize(length + 1);
    index_.resize(length + 1);
  }
  LengthSlot& slot = slots_[length];
  slot.Occurrences += 1;
  const std::uint64_t hash = KeyHash(word);
  if (FindEntry(word, hash) != 0) return;
  slot.Words.push_back(CapitalizeWord(word));
  InsertEntry(length, hash, static_cast<std::uint32_t>(slot.Words.size() - 1));
}

bool WordTable::FindWord(std::string_view capitalized) const {
  return FindEntry(capitalized, KeyHash(capitalized)) != 0;
}

std::int64_t WordTable::CountDistinctWords() const {
  std::int64_t count = 0;
  for (std::size_t length = 1; length < slots_.size(); ++length) {
    count += static_cast<std::int64_t>(slots_[length].Words.size() - 1);
  }
  return count;
}

// Returns the matching entry's index in Words, or 0 when there is none.
std::size_t WordTable::FindEntry(std::string_view word, std::uint64_t hash) const {
  const SlotIndex& index = index_[word.size()];
  if (index.buckets.empty()) return 0;
  const std::vector<std::string>& words = slots_[word.size()].Words;
  const std::size_t mask = index.buckets.size() - 1;
  for (std::size_t b = hash & mask;; b = (b + 1) & mask) {
    const std::uint32_t entry = index.buckets[b];
    if (entry == 0) return 0;
    if (SameKey(words[entry], word)) return entry;
  }
}

void WordTable::InsertEntry(std::size_t length, std::uint64_t hash, std::uint32_t entry) {
  SlotIndex& index = index_[length];
  if ((index.used + 1) * 2 > index.buckets.size()) {
    const std::size_t count = index.buckets.empty() ? kFirstBucketCount : index.buckets.size() * 2;
    index.buckets.assign(count, 0);
    const std::vector<std::string>& words = slots_[length].Words;
    for (std::uint32_t old = 1; old < entry; ++old) PlaceEntry(index, KeyHash(words[old]), old);
  }
  PlaceEntry(index, hash, entry);
  index.used = entry;
}

void WordTable::PlaceEntry(SlotIndex& index, std::uint64_t hash, std::uint32_t entry) {
  const std::size_t mask = index.buckets.size() - 1;
  std::size_t b = hash & mask;
  while (index.buckets[b] != 0) b = (b + 1) & mask;
  index.buckets[b] = entry;
}
