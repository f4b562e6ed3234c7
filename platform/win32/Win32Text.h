#pragma once

#include <string>
#include <string_view>

// The program's Windows-1251 text as the wide Win32 calls show it.
std::wstring WideFromCp1251(std::string_view cp1251);
