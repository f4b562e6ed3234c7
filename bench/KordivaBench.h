#pragma once

#include <string>
#include <vector>

// The whole of kordiva-bench, on its arguments after the program's name (UTF-8): the exit status.
int RunKordivaBench(const std::vector<std::string>& arguments);
// kordiva-bench [--encoding=ENC] [--] FILE [TITLES]: a complete run on FILE, as the program
// makes it, without a display. Writes FILE.Кордива and prints the encoding FILE is read in, the
// wall time of each stage, the number of title updates and the peak resident memory. With
// TITLES, also writes every window title set, one per line, to that file, so that runs of two
// builds can be compared title for title; only once FILE could be opened, so that a mistyped
// FILE leaves TITLES as it was.
//
// Its arguments are read as the program reads its own: --encoding=ENC as the program takes it;
// "--" ends the options, so that FILE or TITLES may begin with '-'. Refused before anything is
// read or written, with the reason on stderr and the program's status for a wrong command line
// (2): another option, an unknown ENC, an empty name, no FILE or more than FILE and TITLES, and
// a TITLES that is FILE itself or a folder.
//
// It ends as the program does: every message the program would show about a fault goes to
// stderr, and the exit status is the program's (README, "Exit statuses"). Where the program
// would ask for another file because FILE cannot be opened, the run ends there. Without
// --encoding, FILE is read as DOS text, as it always has been; where the program would ask how
// to read it because it looks like another encoding, the question goes to stderr too, with a
// line saying it was read as DOS text.
