#pragma once

#include <string>

// The temporary files that copies of the program on Windows left behind in a folder. A running
// copy holds its temporary file open, shared with nobody and marked for deletion (so that nobody
// else can open it at all), and the system deletes it however that copy ends; only a power cut,
// a crash of the system, or an end in the moments around the marking leaves it behind. So a file
// of the pattern that this run can open, sharing it with nobody, is a leftover and may go.

// Removes every such leftover in `folder`, a long path that ends in a backslash. Only regular
// files of that name are removed: a folder or a link of that name stays.
void RemoveLeftovers(const std::wstring& folder);
