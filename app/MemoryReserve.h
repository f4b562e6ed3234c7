#pragma once

#include <cstddef>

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
  // memory runs out: looked for before that code runs, a lack of it is told as one.
  static bool HasRoomFor(std::size_t bytes);
  // The same, throwing std::bad_alloc when they cannot be had.
  static void RequireRoomFor(std::size_t bytes);

 private:
  bool held_ = false;
};

// Room that any start of Qt on a display has to spare: with less, Qt gives up with a fatal error
// when it cannot load its parts.
inline constexpr std::size_t kRoomToStartTheScreen = std::size_t{16} << 20;

// More than the main window with its icon in every size takes: Qt's X11 code writes the icon into
// an image without checking that it got one, so with less room left the program would crash there
// instead of telling that memory ran out.
inline constexpr std::size_t kRoomForTheWindow = std::size_t{4} << 20;
