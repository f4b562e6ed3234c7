#pragma once

#include <QDialog>
#include <QRect>
#include <QString>
#include <QStringList>
#include <cstddef>
#include <memory>

// The run's message box: modal, titled, one OK button, no icon, the text's CR LF breaks shown as
// line breaks. A text too tall or wide for `screenArea` is shown in a scrolling read-only field in
// the same kind of box, named "Текст сообщения" for screen readers, sized to the area, so all of
// it can be read and OK stays on screen. A line longer than 2000 characters is shown cut short,
// ending in "…". In both forms the text has the keyboard and can be selected with the mouse or
// the keyboard and copied: Ctrl+A, Ctrl+C copy all of it; Return and Escape press OK.
std::unique_ptr<QDialog> MakeMessageBox(const QString& title, const QString& text,
                                        const QRect& screenArea);

// The same box with a picture to the right of the text, in either form; the box takes it. The
// plain form is then a dialog of its own with the text in a label, the whole box still within
// `screenArea`; in the scrolling form the picture takes at most two fifths of the box's width.
std::unique_ptr<QDialog> MakeMessageBox(const QString& title, const QString& text,
                                        const QRect& screenArea, std::unique_ptr<QWidget> picture);

// Shows the box (with the picture, if any) on the screen under the mouse pointer and returns when
// it is closed.
void ShowMessageBox(const QString& title, const QString& text,
                    std::unique_ptr<QWidget> picture = nullptr);

// A question with a button for each answer, in order: the first the default, taken by Return, the
// last taken by Escape and by closing the box; on the screen under the mouse pointer. Returns the
// index of the answer chosen.
std::size_t AskQuestion(const QString& title, const QString& text, const QStringList& answers);
