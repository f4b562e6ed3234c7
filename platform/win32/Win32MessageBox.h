#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/Screen.h"

// The run's boxes, modal, with the program's icon and no picture in the box, on the monitor under
// the mouse pointer. The text (CR LF line breaks) is in a read-only field that has the keyboard,
// so it can be selected with the mouse or the keyboard and copied: Ctrl+A, Ctrl+C copy all of it.
// A text that fits on the monitor shows whole, on the box's own background; a taller or wider
// one scrolls in a box sized to the monitor, so that the buttons stay on screen.

// One OK button; Return and Escape press it.
void ShowTextBox(const std::wstring& title, const std::wstring& text);

// The same box with the report's picture of the word lengths to the right of the text, when
// there are any.
void ShowReportBox(const std::wstring& title, const std::wstring& text,
                   const std::vector<LengthShare>& shares);

// A question with a button for each answer, in order, each as wide as its caption needs: the first
// the default, taken by Return, the last taken by Escape and by closing the box. Returns the
// index of the answer chosen.
std::size_t AskQuestion(const std::wstring& title, const std::wstring& text,
                        const std::vector<std::wstring>& answers);
