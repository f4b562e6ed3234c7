#pragma once

#include <functional>

// The whole of a program, `run`, with the room of MemoryReserve held back: its exit status. Where
// memory runs out before the program can tell it on its own, even before it starts, the lack of
// memory is told on stderr, naming the file at `path` where one is known, and the status is the
// program's for it (kOutOfMemory).
int RunWithMemoryReserve(const char* path, const std::function<int()>& run);
