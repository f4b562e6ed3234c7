#!/usr/bin/env python3
"""Reads the requests and events that weston logs with WAYLAND_DEBUG=server.

usage: weston_log.py LOG focused TITLE
           succeeds once the window last titled TITLE has the keyboard
       weston_log.py LOG opened TITLE
           prints the log line where a window was last titled TITLE; fails if none was
       weston_log.py LOG check CAPTION
           checks the main window's titles that begin with CAPTION: the progress titles came one
           one by one, most of them some milliseconds apart, each followed by a commit of the window's surface
           (its title bar repainted), all before the report box titled "Кордива"
"""
import re
import sys

LINE = re.compile(r"^\[ *([0-9.]+)\] +(?:-> )?(.*)$")
# An object is interface@id in the log of Wayland 1.21 (Debian 12), interface#id in 1.23's (Debian 13).
XDG_SURFACE = re.compile(r"get_xdg_surface\(new id xdg_surface[@#](\d+), wl_surface[@#](\d+)\)")
TOPLEVEL = re.compile(r"^xdg_surface[@#](\d+)\.get_toplevel\(new id xdg_toplevel[@#](\d+)\)")
TITLE = re.compile(r'^xdg_toplevel[@#](\d+)\.set_title\("(.*)"\)$')
KEYBOARD_ENTER = re.compile(r"^wl_keyboard[@#]\d+\.enter\(\d+, wl_surface[@#](\d+),")
COMMIT = re.compile(r"^wl_surface[@#](\d+)\.commit\(\)$")
MIN_GAP_MS = 10


def entries(path):
    """(line number, time in ms, message) of every request and event, with each window's
    surface: toplevel ids are reused, so a title is tied to the surface at the time."""
    xdg_surfaces = {}
    toplevels = {}
    with open(path, encoding="utf-8", errors="replace") as log:
        for number, text in enumerate(log, start=1):
            match = LINE.match(text.rstrip("\n"))
            if not match:
                continue
            time, message = float(match.group(1)), match.group(2)
            found = XDG_SURFACE.search(message)
            if found:
                xdg_surfaces[found.group(1)] = found.group(2)
            found = TOPLEVEL.match(message)
            if found:
                toplevels[found.group(2)] = xdg_surfaces.get(found.group(1))
            yield number, time, message, toplevels


def titles(path):
    """(line number, time, surface, title) of every set_title."""
    for number, time, message, toplevels in entries(path):
        found = TITLE.match(message)
        if found:
            yield number, time, toplevels.get(found.group(1)), found.group(2)


def opened(path, title):
    lines = [number for number, _, _, shown in titles(path) if shown == title]
    if not lines:
        return 1
    print(lines[-1])
    return 0


def focused(path, title):
    surface_of_title = None
    focus = None
    for _, _, message, toplevels in entries(path):
        found = TITLE.match(message)
        if found and found.group(2) == title:
            surface_of_title = toplevels.get(found.group(1))
        found = KEYBOARD_ENTER.match(message)
        if found:
            focus = found.group(1)
    return 0 if surface_of_title is not None and focus == surface_of_title else 1


def check(path, caption):
    main_surface = None
    progress = []  # times of the progress titles
    awaiting_repaint = None
    report_line = None
    for number, time, message, toplevels in entries(path):
        found = TITLE.match(message)
        if found:
            title = found.group(2)
            if title == caption + "Подготовка к работе":
                main_surface = toplevels.get(found.group(1))
            if title.startswith(caption):
                if awaiting_repaint:
                    return fail(f"no repaint of the title bar after '{awaiting_repaint}'")
                if "осталось" in title:
                    if report_line is not None:
                        return fail(f"'{title}' came after the report box")
                    progress.append(time)
                    awaiting_repaint = title
            elif title == "Кордива" and main_surface is not None:
                report_line = number
            continue
        found = COMMIT.match(message)
        if found and awaiting_repaint and found.group(1) == main_surface:
            awaiting_repaint = None
    if report_line is None:
        return fail("no report box after the main window")
    if len(progress) < 3:
        return fail(f"only {len(progress)} progress titles")
    # Weston takes what the program sent in a slice when it next reads its socket, so under load
    # two sends some tens of milliseconds apart may show at one time; and the last title goes out
    # as soon as the read is over. A title held back until the read ends would show as one burst.
    arrivals = 1 + sum(1 for earlier, later in zip(progress, progress[1:])
                       if later - earlier >= MIN_GAP_MS)
    if arrivals < 3 or arrivals * 2 < len(progress):
        return fail(f"{len(progress)} progress titles came in only {arrivals} arrivals "
                    f"{MIN_GAP_MS} ms or more apart")
    print(f"{len(progress)} progress titles in {arrivals} arrivals {MIN_GAP_MS} ms or more apart, "
          "each followed by a repaint of the title bar, all before the report box")
    return 0


def fail(why):
    print(f"weston log: {why}")
    return 1


def main(argv):
    path, command, argument = argv[1:4]
    return {"focused": focused, "opened": opened, "check": check}[command](path, argument)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
