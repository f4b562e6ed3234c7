#include "words/WordTable.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <map>
#include <vector>

#include "words/CharClass.h"
#include "words/LetterCase.h"
#include "words/ProbeSet.h"
#include "words/WordKeys.h"

namespace {

void Capitalize(std::string_view word, char* out) {
  for (std::size_t i = 0; i < word.size(); ++i) {
    const auto code = static_cast<unsigned char>(word[i]);
    out[i] = static_cast<char>(i == 0 ? kToUpper[code] : kToLower[code]);
  }
}

// The words of one length and the set that finds a word's entry among them: by the key bytes
// themselves for keys of up to sixteen bytes, by a tag and the entry's word for longer ones.
struct alignas(64) StoredSlot {
  explicit StoredSlot(std::size_t length) : slot{.Words = WordList(length)} {
    if (ShortKeyMask(length) != 0) {
      shortKeys = ProbeSet<ShortKey>(ProbeSet<ShortKey>::kFirstCapacity);
    } else if (PairTailMask(length) != 0) {
      pairKeys = ProbeSet<PairKey>(ProbeSet<PairKey>::kFirstCapacity);
    } else {
      longKeys = ProbeSet<LongKey>(ProbeSet<LongKey>::kFirstCapacity);
    }
  }

  LengthSlot slot;
  // Only the set for this length's keys has room.
  ProbeSet<ShortKey> shortKeys;
  ProbeSet<PairKey> pairKeys;
  ProbeSet<LongKey> longKeys;

  // A new entry: the word in lower case with its first letter turned up.
  void AddEntry(std::string_view lower) {
    char* const entry = slot.Words.Append();
    std::memcpy(entry, lower.data(), lower.size());
    entry[0] = static_cast<char>(kToUpper[static_cast<unsigned char>(lower[0])]);
  }

  const LongKey* FindLongKey(std::string_view lower, std::uint32_t tag) const {
    return longKeys.Find(std::uint64_t{tag} << 32, [&](LongKey key) {
      return key.tag == tag && !key.IsFree() && EntryHasKey(slot.Words[key.entry], lower);
    });
  }

  // Kept out of the short keys' path, so that it needs few registers.
  [[gnu::noinline]] void AddShortKeyEntry(std::string_view lower, const ShortKey* found,
                                          ShortKey key) {
    AddEntry(lower);
    shortKeys.Fill(found, key);
  }

  // Adds a word whose key is longer than eight bytes.
  [[gnu::noinline]] void AddLongWord(std::string_view lower) {
    if (const std::uint64_t tailMask = PairTailMask(lower.size()); tailMask != 0) {
      const PairKey key = PairKeyOf(lower.data(), tailMask);
      const PairKey* const found =
          pairKeys.Find(key.Hash(), [key](PairKey kept) { return kept == key; });
      if (!found->IsFree()) return;
      AddEntry(lower);
      pairKeys.Fill(found, key);
      return;
    }
    const std::uint32_t tag = LongKeyTag(lower.data(), lower.size());
    const LongKey* const found = FindLongKey(lower, tag);
    if (!found->IsFree()) return;
    AddEntry(lower);
    longKeys.Fill(found, LongKey{tag, static_cast<std::uint32_t>(slot.Words.size() - 1)});
  }

  bool HasWord(std::string_view lower) const {
    if (const std::uint64_t mask = ShortKeyMask(lower.size()); mask != 0) {
      const ShortKey key = ShortKeyOf(lower.data(), mask);
      return !shortKeys.Find(key.Hash(), [key](ShortKey kept) { return kept == key; })->IsFree();
    }
    if (const std::uint64_t tailMask = PairTailMask(lower.size()); tailMask != 0) {
      const PairKey key = PairKeyOf(lower.data(), tailMask);
      return !pairKeys.Find(key.Hash(), [key](PairKey kept) { return kept == key; })->IsFree();
    }
    return !FindLongKey(lower, LongKeyTag(lower.data(), lower.size()))->IsFree();
  }
};

// The word in lower case, then the padding that the keys' loads may read.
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

  Storage() { dense.emplace_back(0); }

  std::vector<StoredSlot> dense;
  std::map<std::size_t, StoredSlot> sparse;
  std::size_t highest = 0;
  std::string scratch;  // a word in lower case, with padding, on its way in from AddWord

  StoredSlot& SlotFor(std::size_t length) {
    if (length < dense.size()) [[likely]] {
      return dense[length];
    }
    return AddSlots(length);
  }

  // Out of the way of the words whose slot exists, so that their path needs few registers.
  [[gnu::noinline]] StoredSlot& AddSlots(std::size_t length) {
    highest = std::max(highest, length);
    if (length >= kDenseLengths) return sparse.try_emplace(length, length).first->second;
    while (dense.size() <= length) dense.emplace_back(dense.size());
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
  storage_ = std::make_unique<Storage>();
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
  // Most words have short keys and are known already: their path is kept here, the rest out of
  // line.
  if (const std::uint64_t mask = ShortKeyMask(length); mask != 0) [[likely]] {
    const ShortKey key = ShortKeyOf(lower, mask);
    const ShortKey* const found =
        stored.shortKeys.Find(key.Hash(), [key](ShortKey kept) { return kept == key; });
    if (!found->IsFree()) [[likely]] {
      return;
    }
    stored.AddShortKeyEntry({lower, length}, found, key);
    return;
  }
  stored.AddLongWord({lower, length});
}

bool WordTable::FindWord(std::string_view capitalized) const {
  const StoredSlot* stored = storage_->Find(capitalized.size());
  if (stored == nullptr || capitalized.empty()) return false;
  std::string lower;
  LowerCasePadded(capitalized, lower);
  return stored->HasWord({lower.data(), capitalized.size()});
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
