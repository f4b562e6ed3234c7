#pragma once

#include <string>
#include <string_view>

#include "platform/files/FolderListing.h"

// What kordiva-bench asks of the system, one implementation per system.

// The most memory the process has had resident so far, in KiB.
long long PeakResidentKiB();

// Writes `bytes` as they are to the file at a UTF-8 path, created or emptied; whether all went.
bool WriteWholeFile(const std::string& path, std::string_view bytes);

// Whether two UTF-8 paths name one file that exists, also under two (hard) names.
bool IsSameFile(const std::string& first, const std::string& second);
