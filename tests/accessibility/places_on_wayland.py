# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks that on a Wayland desktop, which tells a program nothing of where its windows are,
the places that the accessibility bus gives are places in the window, in the window's logical
pixels, at whatever scale the desktop's output has and on whichever output the window is:
every tile's and button's extents in window coordinates are its designed place, 15 twips a
pixel, and the bus finds each control at its middle, in window and in screen coordinates.

    /usr/bin/python3 places_on_wayland.py PROGRAM

needs a Wayland display, a session bus with the accessibility bus (at-spi2-core) and pyatspi.
With WAYLAND_DESKTOP_SECOND_SCREEN set, on tools/wayland-desktop.sh, the checks begin once sway
shows the exercise window on its second output."""

import json
import os
import subprocess
import sys

import pyatspi

from play_by_actions import (PAIRS, another_frame, check, child_named, failures, press,
                             showing_frame, start, wait_for)

# The second set's window as designed, in twips.
CLIENT_SIZE = (9690, 10350)
TILE_LEFT, TILE_SIZE = 240, (3855, 495)
BUTTON_LEFT, BUTTON_SIZE = 4680, (4695, 495)
FIRST_ROW, ROW_STEP = 840, 600  # button K stands on row K
TILE_ROWS = [6, 11, 15, 14, 8, 13, 1, 5, 9, 4, 7, 3, 2, 12, 10]  # by pair
BOTTOM_BUTTONS = [("Щелкни, чтобы узнать результат", 240, 6135),
                  ("Возврат в начало", 240 + 6240, 2895)]
BOTTOM_ROW, BOTTOM_HEIGHT = 9840, 375


def pixels(left, top, width, height):
    return tuple(twips // 15 for twips in (left, top, width, height))


def row(number):
    return FIRST_ROW + ROW_STEP * (number - 1)


def designed_places():
    """Role, name and place in the window of every tile and button."""
    for pair, ((english, russian), tile_row) in enumerate(zip(PAIRS, TILE_ROWS), 1):
        yield pyatspi.ROLE_CHECK_BOX, english, pixels(TILE_LEFT, row(tile_row), *TILE_SIZE)
        yield pyatspi.ROLE_PUSH_BUTTON, russian, pixels(BUTTON_LEFT, row(pair), *BUTTON_SIZE)
    for name, left, width in BOTTOM_BUTTONS:
        yield pyatspi.ROLE_PUSH_BUTTON, name, pixels(left, BOTTOM_ROW, width, BOTTOM_HEIGHT)


def extents(obj, coords):
    e = obj.queryComponent().getExtents(coords)
    return e.x, e.y, e.width, e.height


def found_at_middle(window, obj, coords):
    x, y, width, height = extents(obj, coords)
    found = window.queryComponent().getAccessibleAtPoint(x + width // 2, y + height // 2, coords)
    return found is not None and found.name == obj.name and found.getRole() == obj.getRole()


def sway_windows(node, output=None):
    """The output and node of every window that sway shows."""
    if node.get("type") == "output":
        output = node["name"]
    if node.get("pid"):
        yield output, node
    for child in node.get("nodes", []) + node.get("floating_nodes", []):
        yield from sway_windows(child, output)


def outputs_showing(pid, size):
    """The outputs on which sway shows the program's windows of the size, in logical pixels."""
    tree = json.loads(subprocess.run(["swaymsg", "-t", "get_tree"], check=True,
                                     capture_output=True, text=True).stdout)
    return [output for output, window in sway_windows(tree)
            if window["pid"] == pid
            and (window["geometry"]["width"], window["geometry"]["height"]) == size]


def main():
    scale = os.environ.get("WAYLAND_DESKTOP_SCALE", "1")
    second_output = bool(os.environ.get("WAYLAND_DESKTOP_SECOND_SCREEN"))
    program, app = start(sys.argv[1])
    try:
        menu = wait_for(lambda: showing_frame(app), "the menu")
        press(child_named(menu, pyatspi.ROLE_PUSH_BUTTON, "Твои вторые 15 слов"))
        exercise = another_frame(app, menu)
        whole = pixels(0, 0, *CLIENT_SIZE)
        if second_output:
            wait_for(lambda: outputs_showing(program.pid, whole[2:]) == ["HEADLESS-2"],
                     "sway to show the exercise window on its second output")
        check(extents(exercise, pyatspi.WINDOW_COORDS) == whole,
              "the window is %s in its own coordinates (is %s)"
              % (whole, extents(exercise, pyatspi.WINDOW_COORDS)))
        for role, name, place in designed_places():
            control = child_named(exercise, role, name)
            got = extents(control, pyatspi.WINDOW_COORDS)
            check(got == place, "%r is at %s in the window (is at %s)" % (name, place, got))
            for coords, what in ((pyatspi.WINDOW_COORDS, "window"),
                                 (pyatspi.DESKTOP_COORDS, "screen")):
                check(found_at_middle(exercise, control, coords),
                      "the bus finds %r at its middle in %s coordinates" % (name, what))
    finally:
        program.terminate()
        program.wait(10)
    where = "output scale %s%s" % (scale, " on the second output" if second_output else "")
    if failures:
        print("%d checks failed at %s" % (len(failures), where))
        return 1
    print("At %s every place on the bus is the control's place in its window." % where)
    return 0


if __name__ == "__main__":
    sys.exit(main())
