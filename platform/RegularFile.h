#pragma once

#include <string>

// Why a path cannot serve as the input, in the system's words where it has them; empty when it
// names a regular file. The input is read to its end twice, so it must be a regular file: a
// folder cannot be read, a pipe may never open and a device may never end.
std::string NotRegularFileReason(const std::string& path);
