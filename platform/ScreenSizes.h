#pragma once

// What every screen sizes alike, so that the program looks the same on each system. Pixels are
// at 96 DPI: logical pixels on Qt, scaled to the monitor's DPI on Win32.

// The main window's client area: little more than its title bar, which tells the stage.
inline constexpr int kMainWindowWidth = 440;
inline constexpr int kMainWindowHeight = 2;

// The most of the screen's width and height (the work area under the mouse pointer) a box or a
// dialog may take, leaving room for its frame; a text that does not fit then scrolls inside it.
inline constexpr double kLargestScreenShare = 0.85;

// A line of a box's text longer than this many characters is shown cut short, ending in "…": an
// enormous word in an example line would stall the screen, and the results file holds it whole.
inline constexpr int kLongestShownLine = 2000;
