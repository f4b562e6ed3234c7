#pragma once

#include <cstddef>
#include <functional>

// Room held back from the start of the program for telling that memory ran out. While one lives,
// the first allocation that fails frees the room before std::bad_alloc is thrown, so that the
// exception itself, the stage that catches it and its message can still be had even where the
// system had no room left for its own reserve of exceptions. One may live at a time.
class MemoryReserve {
 public:
  MemoryReserve();
  ~MemoryReserve();
  MemoryReserve(const MemoryReserve&) = delete;
  MemoryReserve& operator=(const MemoryReserve&) = delete;

  // False when not even the room could be had: the program cannot start.
  bool Held() const { return held_; }

  // Whether `bytes` more could be had now, for code that fails otherwise than by throwing when
  // memory runs out.
  static bool HasRoomFor(std::size_t bytes);

 private:
  bool held_ = false;
};

// The whole of a program, `run`, with the room held back: its exit status. Where memory runs out
// before the program can tell it on its own, even before it starts, the lack of memory is told on
// stderr, naming the file at `path` where one is known, and the status is the program's for it.
int RunWithMemoryReserve(const char* path, const std::function<int()>& run);
