# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks that the places the accessibility bus gives are where the controls are on the
screen, in the screen's own pixels, at the scale that QT_SCALE_FACTOR sets: a click of the X
server's pointer at the middle of each place, as Orca's flat review and mouse review make
it, lands on that control, and the bus finds that control at that point.

    /usr/bin/python3 places_at_scale.py PROGRAM

needs an X display, a session bus with the accessibility bus (at-spi2-core) and pyatspi."""

import os
import sys

import pyatspi

from play_by_actions import (PAIRS, another_frame, check, child_named, failures, showing,
                             showing_frame, start, states, wait_for)


def middle(obj):
    extents = obj.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return extents.x + extents.width // 2, extents.y + extents.height // 2


def check_size(obj, width, height, scale):
    """The place is as large as the control: its designed size in twips, 15 to a pixel, at the
    scale, less than a pixel from it where the scale makes a fraction of a pixel."""
    extents = obj.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    wanted = (width / 15 * scale, height / 15 * scale)
    check(abs(extents.width - wanted[0]) < 1 and abs(extents.height - wanted[1]) < 1,
          "the place of %r is %dx%d, as large as the control's %gx%g"
          % (obj.name, extents.width, extents.height, wanted[0], wanted[1]))


def click(obj):
    """A click of the left button, through the X server, at the middle of the place."""
    x, y = middle(obj)
    pyatspi.Registry.generateMouseEvent(x, y, pyatspi.MOUSE_ABS)
    pyatspi.Registry.generateMouseEvent(x, y, "b1c")


def found_at(window, obj):
    x, y = middle(obj)
    found = window.queryComponent().getAccessibleAtPoint(x, y, pyatspi.DESKTOP_COORDS)
    return found is not None and found.name == obj.name and found.getRole() == obj.getRole()


def main():
    scale = os.environ.get("QT_SCALE_FACTOR", "1")
    program, app = start(sys.argv[1])
    try:
        menu = wait_for(lambda: showing_frame(app), "the menu")
        # A pupil clicks what is on the screen: the window manager has shown it and made it
        # the active window, which the bus says after the program says it is showing.
        wait_for(lambda: pyatspi.STATE_ACTIVE in states(menu), "the menu active")
        set_button = child_named(menu, pyatspi.ROLE_PUSH_BUTTON, "Твои вторые 15 слов")
        check(found_at(menu, set_button), "the bus finds the set button at its middle")
        click(set_button)
        exercise = another_frame(app, menu)  # opened by the click at the set button's place
        wait_for(lambda: pyatspi.STATE_ACTIVE in states(exercise), "the set's window active")
        for english, russian in PAIRS:
            tile = child_named(exercise, pyatspi.ROLE_CHECK_BOX, english)
            check(found_at(exercise, tile), "the bus finds the tile %r at its middle" % english)
            check_size(tile, 3855, 495, float(scale))
            click(tile)
            wait_for(lambda: pyatspi.STATE_CHECKED in states(tile),
                     "the tile %r green after a click at its place" % english, seconds=5)
            button = child_named(exercise, pyatspi.ROLE_PUSH_BUTTON, russian)
            check(found_at(exercise, button), "the bus finds the button %r at its middle" % russian)
            check_size(button, 4695, 495, float(scale))
            click(button)
            wait_for(lambda: not showing(button),
                     "the pair %s gone after a click at its button's place" % english, seconds=5)
    finally:
        program.terminate()
        program.wait(10)
    if failures:
        print("%d checks failed at QT_SCALE_FACTOR=%s" % (len(failures), scale))
        return 1
    print("At QT_SCALE_FACTOR=%s every place on the bus is where the control is on the screen."
          % scale)
    return 0


if __name__ == "__main__":
    sys.exit(main())
