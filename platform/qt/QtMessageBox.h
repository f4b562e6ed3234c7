#pragma once

#include <QDialog>
#include <QRect>
#include <QString>
#include <memory>

// The run's message box: modal, titled, one OK button, no icon, the text's CR LF breaks shown as
// line breaks. A text too tall or wide for `screenArea` is shown in a scrolling read-only field in
// the same kind of box, named "Текст сообщения" for screen readers, sized to the area, so all of
// it can be read and OK stays on screen. A line longer than 2000 characters is shown cut short,
// ending in "…". In both forms the text has the keyboard and can be selected with the mouse or
// the keyboard and copied: Ctrl+A, Ctrl+C copy all of it; Return and Escape press OK.
std::unique_ptr<QDialog> MakeMessageBox(const QString& title, const QString& text,
                                        const QRect& screenArea);

// Shows the box on the screen under the mouse pointer and returns when it is closed.
void ShowMessageBox(const QString& title, const QString& text);

// A question with Yes (the default, taken by Return) and No (taken by Escape), on the screen under
// the mouse pointer; true for Yes.
bool AskYesNo(const QString& title, const QString& text);
