#pragma once

#include <string>
#include <vector>

// The whole of kordiva-bench, on its arguments after the program's name (UTF-8): the exit status.
int RunKordivaBench(const std::vector<std::string>& arguments);
