#pragma once

#include <QString>
#include <string_view>

// The Unicode text Qt shows for Windows-1251 bytes, one character per byte; the one byte the code
// page leaves undefined shows as U+FFFD.
QString QtFromCp1251(std::string_view bytes);
