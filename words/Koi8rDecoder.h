#pragma once

#include <cstddef>

// Decodes KOI8-R text into Windows-1251 bytes (CharClass.h), byte for byte: its letters to their
// Windows-1251 letters, ASCII as it is, its box-drawing characters and signs to the non-letter.
// 32 bytes at a time with AVX2 where the processor has it, tested against the plain table.
void DecodeKoi8r(const unsigned char* bytes, std::size_t size, char* out, bool fastPath = true);

// Whether the processor runs the fast path.
bool Koi8rFastPathRunnable();
