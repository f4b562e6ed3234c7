#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "platform/Screen.h"

// The report's picture on Windows, laid out as results/LengthChart.h says, drawn with GDI at the
// window's DPI in the system's colours.

// The size the chart asks for at 96 DPI, for this many lengths.
SIZE LengthChartSize(std::size_t lengths);

// The least size the chart takes with this many lengths, written in `font` in `window`, in the
// window's pixels.
SIZE LeastLengthChartSize(HWND window, HFONT font, std::size_t lengths);

// What a screen reader says of the chart, its window text: its name, then every length with its
// share.
std::wstring LengthChartName(const std::vector<LengthShare>& shares);

// Makes the chart as a child of `parent` at `at`, written in `font`. The shares and the font must
// outlive the window.
HWND MakeLengthChart(HWND parent, const std::vector<LengthShare>& shares, RECT at, HFONT font);
