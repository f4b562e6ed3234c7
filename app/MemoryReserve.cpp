#include "app/MemoryReserve.h"

#include <cstdlib>
#include <memory>
#include <new>

namespace {

// Enough for the exception, the message and the screen's box, and large enough to be mapped on
// its own, so that freeing it gives its room back to the system at once.
constexpr std::size_t kReserveBytes = std::size_t{256} << 10;

struct Free {
  void operator()(void* bytes) const { std::free(bytes); }
};

// The handler of a failed allocation can reach nothing but state like this: only MemoryReserve
// sets it, and only the handler frees it.
std::unique_ptr<void, Free> reserve;

void FreeTheReserveAndFail() {
  reserve.reset();
  throw std::bad_alloc();
}

}  // namespace

MemoryReserve::MemoryReserve() {
  // Not `new (std::nothrow)`: that throws inside, and with no room for the exception either, the
  // program would end at once.
  reserve.reset(std::malloc(kReserveBytes));
  held_ = reserve != nullptr;
  if (held_) std::set_new_handler(FreeTheReserveAndFail);
}

MemoryReserve::~MemoryReserve() {
  std::set_new_handler(nullptr);
  reserve.reset();
}

bool MemoryReserve::HasRoomFor(std::size_t bytes) {
  void* const room = std::malloc(bytes);
  std::free(room);
  return room != nullptr;
}

void MemoryReserve::RequireRoomFor(std::size_t bytes) {
  if (!HasRoomFor(bytes)) throw std::bad_alloc();
}
