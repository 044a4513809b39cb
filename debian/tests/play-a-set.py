# SPDX-License-Identifier: GPL-3.0-or-later
"""Plays the first set on the trainer as a pupil does with the mouse: each click is the X
server's pointer, moved by xdotool to the middle of the control's place that the
accessibility bus gives and pressed there, so the click goes through the X server and the
window manager. After fifteen right pairs the result button shows the praise, read from
the result panel on the bus; then the return and finish buttons end the program.

    /usr/bin/python3 play-a-set.py PROGRAM

needs an X display with a window manager, a session bus with the accessibility bus
(at-spi2-core), pyatspi and xdotool."""

import os
import subprocess
import sys

import pyatspi

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                "tests", "accessibility"))
from play_by_actions import (PRAISE, another_frame, check, child_named, failures, showing,
                             showing_frame, start, states, wait_for)

# The first set's pairs: each word and its translation as the bus names its button, where
# a caption that reads badly is named as it is said.
PAIRS = [
    ("we", "мы"), ("bye", "пока"), ("fine", "хороший"),
    ("is", "глагол быть для третьего лица единственного числа"), ("he", "он"),
    ("my", "мой, моя"), ("not", "не"), ("yes", "да"), ("family", "семья"),
    ("hello", "привет, полностью"), ("friend", "друг"), ("no", "нет"), ("she", "она"),
    ("hi", "привет, кратко"), ("his", "его"),
]
# Long enough for a machine with every core busy.
SECONDS = 60


def click(obj):
    """A click of the left button at the middle of the control's place on the screen."""
    extents = obj.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    x, y = extents.x + extents.width // 2, extents.y + extents.height // 2
    subprocess.run(["xdotool", "mousemove", str(x), str(y), "click", "1"], check=True)


def active(window, what):
    """Waits until the window manager has made the window the active one."""
    wait_for(lambda: pyatspi.STATE_ACTIVE in states(window), what + " active", SECONDS)


def result_panel(window):
    """The result panel, once it shows: the notification that has a place on the screen."""
    for child in window:
        if (child.getRole() == pyatspi.ROLE_NOTIFICATION and showing(child)
                and child.queryComponent().getExtents(pyatspi.DESKTOP_COORDS).width > 0):
            return child
    return None


def main():
    program, app = start(sys.argv[1])
    try:
        menu = wait_for(lambda: showing_frame(app), "the menu", SECONDS)
        active(menu, "the menu")
        click(child_named(menu, pyatspi.ROLE_PUSH_BUTTON, "Твои первые 15 слов"))
        exercise = another_frame(app, menu)
        active(exercise, "the first set's window")

        for english, russian in PAIRS:
            tile = child_named(exercise, pyatspi.ROLE_CHECK_BOX, english)
            button = child_named(exercise, pyatspi.ROLE_PUSH_BUTTON, russian)
            click(tile)
            wait_for(lambda: pyatspi.STATE_CHECKED in states(tile),
                     "the tile %r checked after a click on it" % english, SECONDS)
            click(button)
            wait_for(lambda: not showing(tile) and not showing(button),
                     "the pair %s / %s gone after a click on its translation" % (english, russian),
                     SECONDS)

        click(child_named(exercise, pyatspi.ROLE_PUSH_BUTTON, "Щелкни, чтобы узнать результат"))
        panel = wait_for(lambda: result_panel(exercise), "the result panel", SECONDS)
        check(panel.name == PRAISE, "the result panel says %r (says %r)" % (PRAISE, panel.name))
        print("The result panel says %r." % panel.name, flush=True)

        click(child_named(exercise, pyatspi.ROLE_PUSH_BUTTON, "Возврат в начало"))
        wait_for(lambda: showing_frame(app) == menu, "the menu again", SECONDS)
        active(menu, "the menu again")
        click(child_named(menu, pyatspi.ROLE_PUSH_BUTTON, "Закончить тренировку"))
        check(program.wait(SECONDS) == 0,
              "the finish button ends the program with status 0 (%s)" % program.returncode)
    finally:
        if program.poll() is None:
            program.terminate()
            program.wait(10)
    if failures:
        print("%d checks failed" % len(failures))
        return 1
    print("The first set played by clicks on the installed program: the praise is shown.")
    return 0


if __name__ == "__main__":
    sys.exit(main())
