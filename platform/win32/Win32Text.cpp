#include "platform/win32/Win32Text.h"

#include "words/Cp1251.h"

std::wstring WideFromCp1251(std::string_view cp1251) {
  std::wstring wide;
  wide.reserve(cp1251.size());
  // Every character of the code page lies in the Basic Multilingual Plane: one UTF-16 unit each.
  for (const char byte : cp1251) {
    wide.push_back(static_cast<wchar_t>(Cp1251ToUnicode(static_cast<unsigned char>(byte))));
  }
  return wide;
}
