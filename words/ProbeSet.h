#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>

#include "words/ZeroedBlock.h"

// Where a hash places a slot among `capacity`: the hash's top bits scaled to the capacity, so
// that any capacity will do.
inline std::size_t PlaceOf(std::uint64_t hash, std::size_t capacity) {
  __extension__ using Wide = unsigned __int128;
  return static_cast<std::size_t>((Wide{hash} * capacity) >> 64);
}

// An open-addressing set of slots with linear probing. A slot of zero bytes is a free place, and
// Slot tells it by IsFree(); Slot's Hash() places it. The set grows by half when three quarters
// full, so a slot costs between 4/3 and 2 slots of memory.
template <typename Slot>
class ProbeSet {
  static_assert(std::is_trivially_copyable_v<Slot>);

 public:
  static constexpr std::size_t kFirstCapacity = 16;

  // A set without room, which can only be replaced by one made with a capacity.
  ProbeSet() = default;
  explicit ProbeSet(std::size_t capacity)
      : block_(capacity * sizeof(Slot)),
        slots_(reinterpret_cast<Slot*>(block_.data())),
        capacity_(capacity) {}

  // The slot that `match` accepts on the way from the place of `hash` to a free slot, or else
  // that free slot.
  template <typename Match>
  const Slot* Find(std::uint64_t hash, Match match) const {
    for (std::size_t at = PlaceOf(hash, capacity_);; at = Next(at)) {
      const Slot& slot = slots_[at];
      if (match(slot) || slot.IsFree()) return &slot;
    }
  }

  // Puts a slot that no slot of the set matches in the free slot where Find stopped for it.
  void Fill(const Slot* found, const Slot& slot) {
    if ((count_ + 1) * 4 > capacity_ * 3) {
      Grow();
      Place(slot);
    } else {
      slots_[found - slots_] = slot;
    }
    ++count_;
  }

 private:
  std::size_t Next(std::size_t at) const { return at + 1 == capacity_ ? 0 : at + 1; }

  void Place(const Slot& slot) {
    std::size_t at = PlaceOf(slot.Hash(), capacity_);
    while (!slots_[at].IsFree()) at = Next(at);
    slots_[at] = slot;
  }

  void Grow() {
    ProbeSet bigger(capacity_ + capacity_ / 2);
    for (std::size_t at = 0; at < capacity_; ++at) {
      if (!slots_[at].IsFree()) bigger.Place(slots_[at]);
    }
    bigger.count_ = count_;
    *this = std::move(bigger);
  }

  ZeroedBlock block_;
  Slot* slots_ = nullptr;
  std::size_t capacity_ = 0;
  std::size_t count_ = 0;
};
