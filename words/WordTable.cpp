#include "words/WordTable.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cstring>
#include <map>

#include "words/CharClass.h"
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

// A long word's match key: its first eight key bytes, and a hash of all of them.
struct Key {
  std::uint64_t head;
  std::uint64_t hash;
};

// The part of a long key's hash that a bucket keeps and that places it.
std::uint32_t Tag(Key key) {
  return static_cast<std::uint32_t>(key.hash >> 32);
}

// The key of a word in lower case followed by padding: the leading characters of its
// capitalised form that decide a match, hashed.
Key KeyOf(const char* lower, std::size_t length) {
  const std::size_t keyLength = KeyLength(length);
  // Keys are those of the capitalised form; the first letter is turned up here, in a register.
  const std::uint64_t chunk = PaddedChunk(lower, keyLength);
  const std::uint64_t head = (chunk & ~std::uint64_t{0xFF}) | kToUpper[chunk & 0xFF];
  std::uint64_t hash = Mix(keyLength, head);
  for (std::size_t at = 8; at < keyLength; at += 8) {
    hash = Mix(hash, PaddedChunk(lower + at, keyLength - at));
  }
  return {head, hash};
}

// The keys of one length's entries when they fit in eight bytes, in lower case, zero-filled:
// an open-addressing set where 0 marks a free place, which no word of letters has for a key.
// The key bytes alone decide a match.
struct ShortKeySet {
  std::vector<std::uint64_t> keys = std::vector<std::uint64_t>(8);
  int shift = 61;  // 64 - log2(keys.size())

  bool Contains(std::uint64_t key) const {
    const std::size_t mask = keys.size() - 1;
    for (std::size_t at = (key * kGolden) >> shift;; at = (at + 1) & mask) {
      if (keys[at] == key) return true;
      if (keys[at] == 0) return false;
    }
  }

  // Adds a key not yet in the set, which will then hold `count` keys.
  void Insert(std::uint64_t key, std::size_t count) {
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

  void Place(Bucket bucket) {
    std::size_t b = bucket.hash & mask;
    while (buckets[b].entry != 0) b = (b + 1) & mask;
    buckets[b] = bucket;
  }

  void Insert(Key key, std::uint32_t entry) {
    // Entries are numbered 1.., so `entry` is also the count after this insertion.
    if (std::size_t{entry} * 2 > buckets.size()) {
      std::vector<Bucket> old(buckets.size() * 2);
      old.swap(buckets);
      mask = buckets.size() - 1;
      // A bucket keeps its entry's hash, so moving it needs no word.
      for (const Bucket& bucket : old) {
        if (bucket.entry != 0) Place(bucket);
      }
    }
    Place(Bucket{Tag(key), entry});
    heads.push_back(key.head);
  }
};

struct StoredSlot {
  LengthSlot slot;
  ShortKeySet shortKeys;  // for lengths up to ten
  SlotIndex index;        // for longer ones

  // The index in Words of the entry matching a long word in lower case, or 0.
  std::uint32_t FindEntry(std::string_view lower, Key key) const {
    const Bucket* const buckets = index.buckets.data();
    const std::uint64_t* const heads = index.heads.data();
    const std::size_t keyLength = KeyLength(lower.size());
    const std::uint32_t tag = Tag(key);
    for (std::size_t b = tag & index.mask;; b = (b + 1) & index.mask) {
      const Bucket& bucket = buckets[b];
      if (bucket.entry == 0) return 0;
      if (bucket.hash != tag || heads[bucket.entry] != key.head) continue;
      // Beyond the first letter, capitalised and lower-case forms agree.
      const std::string& entry = slot.Words[bucket.entry];
      if (std::memcmp(entry.data() + 8, lower.data() + 8, keyLength - 8) == 0) {
        return bucket.entry;
      }
    }
  }

  void AddShortKeyEntry(std::string_view lower, std::uint64_t key) {
    AppendCapitalized(slot.Words, lower);
    shortKeys.Insert(key, slot.Words.size() - 1);
  }

  void AddLongKeyEntry(std::string_view lower, Key key) {
    AppendCapitalized(slot.Words, lower);
    index.Insert(key, static_cast<std::uint32_t>(slot.Words.size() - 1));
  }
};

// The mask that keeps a short key's bytes of eight loaded, or 0 where the key is longer.
std::uint64_t ShortKeyMask(std::size_t length) {
  return length < kShortKeyMask.size() ? kShortKeyMask[length] : 0;
}

// The word in lower case, then the padding that the table's loads may read.
void LowerCasePadded(std::string_view word, std::string& lower) {
  lower.assign(word.size() + WordTable::kWordPadding, '\0');
  std::transform(word.begin(), word.end(), lower.begin(), [](char code) {
    return static_cast<char>(kToLower[static_cast<unsigned char>(code)]);
  });
}

[[maybe_unused]] bool AreLetters(std::string_view word) {
  return std::all_of(word.begin(), word.end(),
                     [](char code) { return IsWordChar(static_cast<unsigned char>(code)); });
}

}  // namespace

std::string CapitalizeWord(std::string_view word) {
  std::string result(word.size(), '\0');
  Capitalize(word, result.data());
  return result;
}

// Lengths below kDenseLengths are kept in a plain array; longer ones, rare, only where words
// have them, so that one enormous word does not cost a slot for every shorter length.
struct WordTable::Storage {
  static constexpr std::size_t kDenseLengths = 64;

  std::vector<StoredSlot> dense = std::vector<StoredSlot>(1);
  std::map<std::size_t, StoredSlot> sparse;
  std::size_t highest = 0;
  std::string scratch;  // a word in lower case, with padding, on its way in from AddWord

  StoredSlot& SlotFor(std::size_t length) {
    if (length < dense.size()) return dense[length];
    highest = std::max(highest, length);
    if (length >= kDenseLengths) return sparse[length];
    dense.resize(length + 1);
    return dense[length];
  }

  const StoredSlot* Find(std::size_t length) const {
    if (length < dense.size()) return &dense[length];
    const auto found = sparse.find(length);
    return found == sparse.end() ? nullptr : &found->second;
  }
};

WordTable::WordTable() : storage_(std::make_unique<Storage>()) {}

WordTable::~WordTable() = default;

void WordTable::ResetWordTable() {
  *storage_ = Storage();
}

void WordTable::AddWord(std::string_view word) {
  assert(AreLetters(word));
  if (word.empty()) return;
  LowerCasePadded(word, storage_->scratch);
  AddLowerCaseWord(storage_->scratch.data(), word.size());
}

void WordTable::AddLowerCaseWord(const char* lower, std::size_t length) {
  assert(length > 0 && AreLetters({lower, length}));
  StoredSlot& stored = storage_->SlotFor(length);
  stored.slot.Occurrences += 1;
  const std::uint64_t shortKeyMask = ShortKeyMask(length);
  if (shortKeyMask != 0) [[likely]] {
    const std::uint64_t key = Load8(lower) & shortKeyMask;
    if (!stored.shortKeys.Contains(key)) [[unlikely]]
      stored.AddShortKeyEntry({lower, length}, key);
    return;
  }
  const Key key = KeyOf(lower, length);
  if (stored.FindEntry({lower, length}, key) == 0) stored.AddLongKeyEntry({lower, length}, key);
}

bool WordTable::FindWord(std::string_view capitalized) const {
  const StoredSlot* stored = storage_->Find(capitalized.size());
  if (stored == nullptr || capitalized.empty()) return false;
  std::string lower;
  LowerCasePadded(capitalized, lower);
  const std::uint64_t shortKeyMask = ShortKeyMask(capitalized.size());
  if (shortKeyMask != 0) return stored->shortKeys.Contains(Load8(lower.data()) & shortKeyMask);
  return stored->FindEntry({lower.data(), capitalized.size()},
                           KeyOf(lower.data(), capitalized.size())) != 0;
}

std::int64_t WordTable::CountDistinctWords() const {
  std::int64_t count = 0;
  ForEachUsedSlot([&count](std::size_t /*length*/, const LengthSlot& slot) {
    count += static_cast<std::int64_t>(slot.Words.size() - 1);
  });
  return count;
}

std::size_t WordTable::HighestLength() const {
  return storage_->highest;
}

const LengthSlot& WordTable::Slot(std::size_t length) const {
  static const LengthSlot kEmpty;
  const StoredSlot* stored = storage_->Find(length);
  return stored == nullptr ? kEmpty : stored->slot;
}

void WordTable::ForEachUsedSlot(
    const std::function<void(std::size_t, const LengthSlot&)>& visit) const {
  const std::vector<StoredSlot>& dense = storage_->dense;
  for (std::size_t length = 1; length < dense.size(); ++length) {
    if (dense[length].slot.Occurrences != 0) visit(length, dense[length].slot);
  }
  for (const auto& [length, stored] : storage_->sparse) visit(length, stored.slot);
}
