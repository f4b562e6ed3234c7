#pragma once

#include <string>

// The temporary files that copies of the program on Windows left behind in a folder. A running
// copy holds its temporary file open, shared with nobody, and marked for deletion (which opens
// it to nobody either), and the system deletes it however that copy ends; only a power cut or a
// crash of the system, or an end during the moments the results take their name, leaves it. So
// a file of the pattern that can be opened for nobody else is a leftover and may go.

// Removes every such leftover in `folder`, a long path that ends in a backslash. Only regular
// files of that name are removed: a folder or a link of that name stays.
void RemoveLeftovers(const std::wstring& folder);
