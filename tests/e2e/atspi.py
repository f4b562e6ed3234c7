#!/usr/bin/python3
"""Reads the program's windows as a screen reader does, through AT-SPI.

usage: atspi.py PID name
           prints the name the program gives itself
       atspi.py PID text TITLE
           prints the text of the shown window titled TITLE: the message of a plain box, or the
           whole text of the scrolling field named "Текст сообщения"
       atspi.py PID form TITLE
           prints "scrolling" when that window shows its text in the field, "plain" otherwise
       atspi.py PID names TITLE
           prints the names of the labels, buttons, boxes and column headers of that window,
           one a line
Fails when the program or the window is not (yet) there.
"""
import sys

import pyatspi

FIELD_NAME = "Текст сообщения"
NAMED_ROLES = {
    pyatspi.ROLE_LABEL, pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_COMBO_BOX,
    pyatspi.ROLE_TABLE_COLUMN_HEADER,
}


def program(pid):
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.get_process_id() == pid:
            return app
    return None


def descendants(accessible):
    for index in range(accessible.childCount):
        child = accessible.getChildAtIndex(index)
        if child is None:
            continue
        yield child
        yield from descendants(child)


def shown_window(app, title):
    for window in (app.getChildAtIndex(i) for i in range(app.childCount)):
        if window is not None and window.name == title and \
                window.getState().contains(pyatspi.STATE_SHOWING):
            return window
    return None


def message_text(window):
    labels = []
    for accessible in descendants(window):
        role = accessible.getRole()
        if role == pyatspi.ROLE_TEXT and accessible.name == FIELD_NAME:
            return accessible.queryText().getText(0, -1)
        if role == pyatspi.ROLE_LABEL and accessible.name:
            labels.append(accessible.name)
    return "\n".join(labels) if labels else None


def main(argv):
    pid, command = int(argv[1]), argv[2]
    app = program(pid)
    if app is None:
        return 1
    if command == "name":
        print(app.name)
        return 0
    window = shown_window(app, argv[3])
    if window is None:
        return 1
    if command == "form":
        fields = [a for a in descendants(window)
                  if a.getRole() == pyatspi.ROLE_TEXT and a.name == FIELD_NAME]
        print("scrolling" if fields else "plain")
        return 0
    if command == "text":
        text = message_text(window)
        if text is None:
            return 1
        sys.stdout.write(text)
        return 0
    for accessible in descendants(window):
        if accessible.getRole() in NAMED_ROLES and accessible.name:
            print(accessible.name)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
