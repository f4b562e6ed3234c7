#include "words/WordTable.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "words/LetterCase.h"

namespace {

// How many leading characters decide whether two words of this length are one entry.
constexpr std::size_t KeyLength(std::size_t length) {
  return length > 3 ? length - 2 : length;
}

constexpr std::size_t kShortKeyBytes = 8;
constexpr std::uint64_t kGolden = 0x9E3779B97F4A7C15ULL;

// By length, the mask that keeps a key's bytes of eight loaded, or 0 where the key is longer:
// a lookup instead of branches on the length, which varies from word to word.
constexpr std::array<std::uint64_t, 64> MakeShortKeyMasks() {
  std::array<std::uint64_t, 64> masks{};
  for (std::size_t length = 1; length < masks.size(); ++length) {
    const std::size_t keyLength = KeyLength(length);
    if (keyLength <= kShortKeyBytes) masks[length] = ~std::uint64_t{0} >> (64 - 8 * keyLength);
  }
  return masks;
}

constexpr std::array<std::uint64_t, 64> kShortKeyMask = MakeShortKeyMasks();

std::uint64_t Mix(std::uint64_t hash, std::uint64_t chunk) {
  hash = (hash ^ chunk) * kGolden;
  return hash ^ (hash >> 29);
}

// Up to eight bytes as one number, zero-filled.
std::uint64_t Chunk(const char* bytes, std::size_t count) {
  std::uint64_t chunk = 0;
  for (std::size_t i = 0; i < count && i < 8; ++i) {
    chunk |= std::uint64_t{static_cast<unsigned char>(bytes[i])} << (8 * i);
  }
  return chunk;
}

// Eight bytes as one number, where they can be read.
std::uint64_t Load8(const char* bytes) {
  std::uint64_t chunk = 0;
  std::memcpy(&chunk, bytes, sizeof chunk);
  return chunk;
}

// Up to eight bytes as one number where eight can always be read: one load and a mask, no
// branch on the length, which varies from word to word and would be mispredicted.
std::uint64_t PaddedChunk(const char* bytes, std::size_t count) {
  const std::uint64_t mask = count >= 8 ? ~std::uint64_t{0} : (std::uint64_t{1} << (8 * count)) - 1;
  return Load8(bytes) & mask;
}

// The part of a long key's hash that a bucket keeps and that places it.
std::uint32_t Tag(WordTable::Key key) {
  return static_cast<std::uint32_t>(key.hash >> 32);
}

// A short key in lower case, from a word capitalised or in lower case.
std::uint64_t LowerCaseKey(std::uint64_t chunk) {
  return (chunk & ~std::uint64_t{0xFF}) | kToLower[chunk & 0xFF];
}

// The key of a word, capitalised or in lower case: the leading characters of its capitalised
// form that decide a match, hashed.
template <std::uint64_t (*ChunkOf)(const char*, std::size_t)>
WordTable::Key KeyOf(const char* word, std::size_t length) {
  const std::size_t keyLength = KeyLength(length);
  // Keys are those of the capitalised form; the first letter is turned up here, in a register.
  const std::uint64_t chunk = ChunkOf(word, keyLength);
  const std::uint64_t head = (chunk & ~std::uint64_t{0xFF}) | kToUpper[chunk & 0xFF];
  std::uint64_t hash = Mix(keyLength, head);
  for (std::size_t at = 8; at < keyLength; at += 8) {
    hash = Mix(hash, ChunkOf(word + at, keyLength - at));
  }
  return {head, hash};
}

void Capitalize(std::string_view word, char* out) {
  for (std::size_t i = 0; i < word.size(); ++i) {
    const auto code = static_cast<unsigned char>(word[i]);
    out[i] = static_cast<char>(i == 0 ? kToUpper[code] : kToLower[code]);
  }
}

// Built in its place in the list: a new entry is not moved once more.
void AppendCapitalized(std::vector<std::string>& words, std::string_view word) {
  Capitalize(word, words.emplace_back(word.size(), '\0').data());
}

}  // namespace

std::string CapitalizeWord(std::string_view word) {
  std::string result(word.size(), '\0');
  Capitalize(word, result.data());
  return result;
}

WordTable::WordTable() {
  ResetWordTable();
}

void WordTable::ResetWordTable() {
  dense_.assign(1, StoredSlot{});
  sparse_.clear();
  highest_ = 0;
}

void WordTable::AddWord(std::string_view word) {
  scratch_.resize(word.size() + kWordPadding);
  std::transform(word.begin(), word.end(), scratch_.begin(), [](char code) {
    return static_cast<char>(kToLower[static_cast<unsigned char>(code)]);
  });
  AddLowerCaseWord(scratch_.data(), word.size());
}

void WordTable::AddLowerCaseWord(const char* lower, std::size_t length) {
  if (length == 0) return;
  StoredSlot& stored = length < dense_.size() ? dense_[length] : StoredSlotFor(length);
  stored.slot.Occurrences += 1;
  const std::uint64_t keyMask = length < kShortKeyMask.size() ? kShortKeyMask[length] : 0;
  if (keyMask == 0) [[unlikely]] {
    AddLongKeyWord(stored, {lower, length});
    return;
  }
  const std::uint64_t key = Load8(lower) & keyMask;
  if (!stored.shortKeys.Contains(key)) [[unlikely]]
    AddShortKeyEntry(stored, {lower, length}, key);
}

void WordTable::AddLongKeyWord(StoredSlot& stored, std::string_view lower) {
  const Key key = KeyOf<PaddedChunk>(lower.data(), lower.size());
  if (FindEntry(stored, lower, key) == 0) AddEntry(stored, lower, key);
}

void WordTable::AddShortKeyEntry(StoredSlot& stored, std::string_view lower, std::uint64_t key) {
  std::vector<std::string>& words = stored.slot.Words;
  AppendCapitalized(words, lower);
  stored.shortKeys.Insert(key, words.size() - 1);
}

bool WordTable::ShortKeySet::Contains(std::uint64_t key) const {
  const std::size_t mask = keys.size() - 1;
  for (std::size_t at = (key * kGolden) >> shift;; at = (at + 1) & mask) {
    if (keys[at] == key) return true;
    if (keys[at] == 0) return false;
  }
}

void WordTable::ShortKeySet::Insert(std::uint64_t key, std::size_t count) {
  if (count * 2 > keys.size()) {
    std::vector<std::uint64_t> old(keys.size() * 2);
    old.swap(keys);
    --shift;
    for (const std::uint64_t kept : old) {
      if (kept != 0) Insert(kept, 0);
    }
  }
  const std::size_t mask = keys.size() - 1;
  std::size_t at = (key * kGolden) >> shift;
  while (keys[at] != 0) at = (at + 1) & mask;
  keys[at] = key;
}

WordTable::StoredSlot& WordTable::StoredSlotFor(std::size_t length) {
  highest_ = std::max(highest_, length);
  if (length >= kDenseLengths) return sparse_[length];
  if (length >= dense_.size()) dense_.resize(length + 1);
  return dense_[length];
}

const WordTable::StoredSlot* WordTable::FindStoredSlot(std::size_t length) const {
  if (length < dense_.size()) return &dense_[length];
  const auto found = sparse_.find(length);
  return found == sparse_.end() ? nullptr : &found->second;
}

const LengthSlot& WordTable::Slot(std::size_t length) const {
  static const LengthSlot kEmpty;
  const StoredSlot* stored = FindStoredSlot(length);
  return stored == nullptr ? kEmpty : stored->slot;
}

void WordTable::AddEntry(StoredSlot& stored, std::string_view lower, Key key) {
  std::vector<std::string>& words = stored.slot.Words;
  AppendCapitalized(words, lower);
  InsertEntry(stored, key, static_cast<std::uint32_t>(words.size() - 1));
}

bool WordTable::FindWord(std::string_view capitalized) const {
  const StoredSlot* stored = FindStoredSlot(capitalized.size());
  if (stored == nullptr) return false;
  const std::size_t keyLength = KeyLength(capitalized.size());
  if (keyLength <= kShortKeyBytes) {
    return stored->shortKeys.Contains(LowerCaseKey(Chunk(capitalized.data(), keyLength)));
  }
  return FindEntry(*stored, capitalized, KeyOf<Chunk>(capitalized.data(), capitalized.size())) != 0;
}

std::int64_t WordTable::CountDistinctWords() const {
  std::int64_t count = 0;
  ForEachUsedSlot([&count](std::size_t /*length*/, const LengthSlot& slot) {
    count += static_cast<std::int64_t>(slot.Words.size() - 1);
  });
  return count;
}

std::uint32_t WordTable::FindEntry(const StoredSlot& stored, std::string_view word, Key key) {
  const SlotIndex& index = stored.index;
  const Bucket* const buckets = index.buckets.data();
  const std::uint64_t* const heads = index.heads.data();
  const std::size_t keyLength = KeyLength(word.size());
  const std::uint32_t tag = Tag(key);
  for (std::size_t b = tag & index.mask;; b = (b + 1) & index.mask) {
    const Bucket& bucket = buckets[b];
    if (bucket.entry == 0) return 0;
    if (bucket.hash != tag || heads[bucket.entry] != key.head) continue;
    // Beyond the first letter, capitalised and lower-case forms agree.
    const std::string& entry = stored.slot.Words[bucket.entry];
    if (std::memcmp(entry.data() + 8, word.data() + 8, keyLength - 8) == 0) return bucket.entry;
  }
}

void WordTable::InsertEntry(StoredSlot& stored, Key key, std::uint32_t entry) {
  SlotIndex& index = stored.index;
  // Entries are numbered 1.., so `entry` is also the count after this insertion.
  if (std::size_t{entry} * 2 > index.buckets.size()) {
    std::vector<Bucket> old(index.buckets.size() * 2);
    old.swap(index.buckets);
    index.mask = index.buckets.size() - 1;
    // A bucket keeps its entry's hash, so moving it needs no word.
    for (const Bucket& bucket : old) {
      if (bucket.entry != 0) PlaceBucket(index, bucket);
    }
  }
  PlaceBucket(index, Bucket{Tag(key), entry});
  index.heads.push_back(key.head);
}

void WordTable::PlaceBucket(SlotIndex& index, Bucket bucket) {
  std::size_t b = bucket.hash & index.mask;
  while (index.buckets[b].entry != 0) b = (b + 1) & index.mask;
  index.buckets[b] = bucket;
}
