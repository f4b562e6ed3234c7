#pragma once

#include <cstddef>

// Zeroed pages straight from the system, for large blocks; one implementation per system.

inline constexpr std::size_t kPageBytes = std::size_t{4} << 10;

// `bytes` (whole pages) of zero bytes, with their pages provided at once where the system can.
// Throws std::bad_alloc when the memory cannot be had.
std::byte* MapZeroedPages(std::size_t bytes);

// Gives back what MapZeroedPages handed out, with the same size.
void UnmapPages(std::byte* start, std::size_t bytes);
