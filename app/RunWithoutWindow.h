#pragma once

#include <cstdio>

#include "app/CommandLine.h"

// `kordiva --no-window FILE...`: the run on the command line's files and folders as a batch,
// even of one file, on the console screen: the summary on `out`, messages on `errors`. The exit
// status: the run's, or 128 + SIGINT (130) when Ctrl+C stopped it after the file at hand.
int RunWithoutWindow(const CommandLine& commandLine, std::FILE* out, std::FILE* errors);
