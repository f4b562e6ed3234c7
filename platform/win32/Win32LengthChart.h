#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "platform/Screen.h"

// The report's picture: a bar for each word length, as tall as the share of all words that have
// it, the length under the bar (thinned where they would crowd) and the per cent above it where
// there is room. Drawn with GDI at the window's DPI, in the system's colours, as on Linux.

// The size the chart asks for at 96 DPI, for this many lengths.
SIZE LengthChartSize(std::size_t lengths);

// What a screen reader says of the chart: its name, then every length with its share.
std::wstring LengthChartDescription(const std::vector<LengthShare>& shares);

// Makes the chart as a child of `parent` at `at`, written in `font`. The shares and the font must
// outlive the window.
HWND MakeLengthChart(HWND parent, const std::vector<LengthShare>& shares, RECT at, HFONT font);
