#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "words/LetterCase.h"

// The match keys of words, as the word table's sets hold them, and their hashes. Two words of
// one length are one entry when their keys agree: the first KeyLength letters, compared in lower
// case. The bytes are read from a word in lower case that is followed by at least eight more
// bytes that can be read.

constexpr std::size_t KeyLength(std::size_t length) {
  return length > 3 ? length - 2 : length;
}

namespace word_keys_detail {

inline constexpr std::uint64_t kGolden = 0x9E3779B97F4A7C15ULL;
inline constexpr std::uint64_t kOtherOdd = 0xC2B2AE3D27D4EB4FULL;

// By length, the mask that keeps the key bytes of eight loaded from `at` on, or 0 where the key
// is shorter or longer than the part of it that starts there and ends within eight bytes: a lookup
// instead of branches on the length, which varies from word to word.
constexpr std::array<std::uint64_t, 64> MakeKeyMasks(std::size_t at) {
  std::array<std::uint64_t, 64> masks{};
  for (std::size_t length = 1; length < masks.size(); ++length) {
    const std::size_t key = KeyLength(length);
    if (key > at && key <= at + 8) masks[length] = ~std::uint64_t{0} >> (64 - 8 * (key - at));
  }
  return masks;
}

inline constexpr std::array<std::uint64_t, 64> kFirstEightMask = MakeKeyMasks(0);
inline constexpr std::array<std::uint64_t, 64> kSecondEightMask = MakeKeyMasks(8);

inline std::uint64_t Load8(const char* bytes) {
  std::uint64_t chunk = 0;
  std::memcpy(&chunk, bytes, sizeof chunk);
  return chunk;
}

inline std::uint64_t Mix(std::uint64_t hash, std::uint64_t chunk) {
  hash = (hash ^ chunk) * kGolden;
  return hash ^ (hash >> 29);
}

}  // namespace word_keys_detail

// A key of up to eight bytes (a word of up to ten letters): its bytes, zero-filled. No letter is a
// zero byte, so an empty slot of zeros is free.
struct ShortKey {
  std::uint64_t bytes = 0;

  bool IsFree() const { return bytes == 0; }
  std::uint64_t Hash() const { return bytes * word_keys_detail::kGolden; }
  bool operator==(const ShortKey&) const = default;
};

// A key of nine to sixteen bytes (eleven to eighteen letters): its first eight bytes, and the
// others zero-filled.
struct PairKey {
  std::uint64_t head = 0;
  std::uint64_t tail = 0;

  bool IsFree() const { return head == 0; }
  std::uint64_t Hash() const {
    return head * word_keys_detail::kGolden ^ tail * word_keys_detail::kOtherOdd;
  }
  bool operator==(const PairKey&) const = default;
};

// A longer key stands in its set as part of its hash, the tag, beside the number of its entry,
// whose word holds the key; entry 0 is no entry.
struct LongKey {
  std::uint32_t tag = 0;
  std::uint32_t entry = 0;

  bool IsFree() const { return entry == 0; }
  std::uint64_t Hash() const { return std::uint64_t{tag} << 32; }
};

// The mask that keeps a key's first eight bytes of eight loaded; 0 where the key is longer.
inline std::uint64_t ShortKeyMask(std::size_t length) {
  return length < word_keys_detail::kFirstEightMask.size()
             ? word_keys_detail::kFirstEightMask[length]
             : 0;
}

// The mask that keeps the rest of a key of nine to sixteen bytes; 0 for other lengths.
inline std::uint64_t PairTailMask(std::size_t length) {
  return length < word_keys_detail::kSecondEightMask.size()
             ? word_keys_detail::kSecondEightMask[length]
             : 0;
}

inline ShortKey ShortKeyOf(const char* lower, std::uint64_t mask) {
  return {word_keys_detail::Load8(lower) & mask};
}

inline PairKey PairKeyOf(const char* lower, std::uint64_t tailMask) {
  return {word_keys_detail::Load8(lower), word_keys_detail::Load8(lower + 8) & tailMask};
}

// Whether a stored entry (capitalised) has the key of a word in lower case of its length: the
// whole comparison of a key longer than sixteen bytes, whose tag only narrows the search. (A tag
// can even never tell apart two such keys that differ in one letter alone, so only this
// comparison does.)
inline bool EntryHasKey(std::string_view entry, std::string_view lower) {
  const std::size_t keyLength = KeyLength(lower.size());
  return entry[0] == static_cast<char>(kToUpper[static_cast<unsigned char>(lower[0])]) &&
         std::memcmp(entry.data() + 1, lower.data() + 1, keyLength - 1) == 0;
}

// The tag of a key longer than sixteen bytes: the upper half of a hash of all its bytes.
inline std::uint32_t LongKeyTag(const char* lower, std::size_t length) {
  using word_keys_detail::Load8;
  using word_keys_detail::Mix;
  const std::size_t keyLength = KeyLength(length);
  std::uint64_t hash = Mix(keyLength, Load8(lower));
  std::size_t at = 8;
  for (; at + 8 <= keyLength; at += 8) hash = Mix(hash, Load8(lower + at));
  const std::size_t left = keyLength - at;
  if (left > 0) hash = Mix(hash, Load8(lower + at) & (~std::uint64_t{0} >> (64 - 8 * left)));
  return static_cast<std::uint32_t>(hash >> 32);
}
