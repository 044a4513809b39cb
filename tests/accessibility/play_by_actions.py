# SPDX-License-Identifier: GPL-3.0-or-later
"""Plays the second set of the trainer through the accessibility bus alone, as a screen reader
would: every tile and button is reached as an accessible object and pressed by its action.
Checks the roles, names and states that a screen reader reads, and the events it hears.

    /usr/bin/python3 play_by_actions.py PROGRAM

needs an X display, a session bus with the accessibility bus (at-spi2-core), pyatspi, xdotool
and xprop."""

import os
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

TITLE = "Изучи английский язык"
PRAISE = "Ты просто умничка, молодец!"
# The second set's pairs, as a pupil who knows the words knows them.
PAIRS = [
    ("love", "любить"), ("grandmother", "бабушка"), ("mother", "мама"), ("brother", "брат"),
    ("son", "сын"), ("thanks", "спасибо"), ("they", "они"), ("the", "определенный артикль"),
    ("sister", "сестра"), ("her", "её"), ("driver", "водитель"), ("pilot", "пилот, лётчик"),
    ("like", "нравиться"), ("doctor", "врач"), ("from", "из"),
]

failures = []
events = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAIL:", what, flush=True)


def pump(seconds=0.0):
    """Lets the events that have arrived reach the listeners."""
    end = time.monotonic() + seconds
    context = GLib.MainContext.default()
    while True:
        while context.iteration(False):
            pass
        if time.monotonic() >= end:
            return
        time.sleep(0.01)


def wait_for(condition, what, seconds=10):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        pump()
        result = condition()
        if result:
            return result
        time.sleep(0.05)
    raise SystemExit("FAIL: timed out waiting for " + what)


def states(obj):
    obj.clearCache()
    return set(obj.getState().getStates())


def showing(obj):
    return pyatspi.STATE_SHOWING in states(obj)


def focused(window):
    """The name of the control in the window that has the focus."""
    return next((c.name for c in window if pyatspi.STATE_FOCUSED in states(c)), None)


def action_names(obj):
    action = obj.queryAction()
    return [action.getName(i) for i in range(action.nActions)]


def press(obj):
    action = obj.queryAction()
    names = action_names(obj)
    check("Press" in names, "%s %r has a Press action (has %s)" % (obj.getRoleName(), obj.name, names))
    action.doAction(names.index("Press"))
    pump(0.05)


def application_of(pid):
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.get_process_id() == pid:
            return app
    return None


def start(program):
    """Starts the program with its accessibility on, and waits for it on the bus."""
    process = subprocess.Popen([program],
                               env=dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1"))
    app = wait_for(lambda: (lambda a: a if a and a.childCount else None)(application_of(process.pid)),
                   "the program on the accessibility bus")
    return process, app


def another_frame(app, than):
    """Waits until a window other than the given one is shown, and gives it."""
    return wait_for(lambda: (lambda w: w if w and w != than else None)(showing_frame(app)),
                    "a window other than %r" % than.name)


def showing_frame(app):
    for window in app:
        if window is not None and showing(window):
            return window
    return None


def child_named(window, role, name):
    for child in window:
        if child.getRole() == role and child.name == name:
            return child
    raise SystemExit("FAIL: no %s named %r in %r" % (pyatspi.Role(role), name, window.name))


def x_titles(pid):
    """The titles that the X server shows for the program's visible windows."""
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid)],
                           capture_output=True, text=True).stdout.split()
    titles = []
    for window in found:
        line = subprocess.run(["xprop", "-id", window, "_NET_WM_NAME"], capture_output=True,
                              text=True).stdout.strip()
        titles.append(line.partition(" = ")[2].strip('"'))
    return titles


def on_event(event):
    events.append((event.type, event.source.name, event.detail1))


def main():
    pyatspi.Registry.registerEventListener(on_event, "object:state-changed:checked",
                                           "object:state-changed:showing")
    program, app = start(sys.argv[1])
    try:
        check(app.name == TITLE, "the program is named %r (is %r)" % (TITLE, app.name))
        menu = wait_for(lambda: showing_frame(app), "the menu")
        check(menu.getRole() == pyatspi.ROLE_FRAME, "the menu is a frame (is %s)" % menu.getRoleName())
        check(menu.name == TITLE, "the menu is named by its title (is %r)" % menu.name)
        # Qt appends the program's display name to a title that does not end with it.
        check(x_titles(program.pid) == [TITLE],
              "the X server shows the menu's title as designed: %r" % x_titles(program.pid))

        press(child_named(menu, pyatspi.ROLE_PUSH_BUTTON, "Твои вторые 15 слов"))
        exercise = another_frame(app, menu)
        check(exercise.getRole() == pyatspi.ROLE_FRAME, "the exercise window is a frame")
        check(exercise.name == TITLE, "the exercise window is named by its title")
        check(not showing(menu), "the menu is hidden")
        check(x_titles(program.pid) == [TITLE],
              "the X server shows the exercise window's title as designed: %r"
              % x_titles(program.pid))

        tiles = {english: child_named(exercise, pyatspi.ROLE_CHECK_BOX, english) for english, _ in PAIRS}
        buttons = {russian: child_named(exercise, pyatspi.ROLE_PUSH_BUTTON, russian) for _, russian in PAIRS}
        result_button = child_named(exercise, pyatspi.ROLE_PUSH_BUTTON, "Щелкни, чтобы узнать результат")
        for english, tile in tiles.items():
            s = states(tile)
            check(pyatspi.STATE_CHECKED not in s, "a new tile %r is not checked" % english)
            check(pyatspi.STATE_FOCUSABLE not in s, "the tile %r takes no focus" % english)
            check(action_names(tile) == ["Press"], "the tile %r has just a Press action" % english)

        press(result_button)
        check(not any(c.getRole() == pyatspi.ROLE_NOTIFICATION and showing(c) for c in exercise),
              "the result button shows nothing before the set is played")

        for english, russian in PAIRS:
            tile, button = tiles[english], buttons[russian]
            del events[:]
            press(tile)
            check(pyatspi.STATE_CHECKED in states(tile), "the tile %r is checked once pressed" % english)
            wait_for(lambda: ("object:state-changed:checked", english, 1) in events,
                     "the checked event of %r" % english)
            press(tile)
            check(pyatspi.STATE_CHECKED in states(tile), "the tile %r stays checked" % english)
            pump(0.1)
            changes = [e for e in events if e[0] == "object:state-changed:checked"]
            check(changes == [("object:state-changed:checked", english, 1)],
                  "one checked event for %r, none for the second press: %r" % (english, changes))
            check(focused(exercise) == russian, "the focus is on %r (is on %r)" % (russian, focused(exercise)))
            # Qt's buttons click a moment after the press, as they are seen to go down.
            press(button)
            wait_for(lambda: not showing(tile) and not showing(button),
                     "the pair %s / %s gone once its translation is pressed" % (english, russian))
            # Hidden, the tile takes no press: it stays as the pair left it.
            press(tile)
            check(not showing(tile), "a gone tile %r stays gone when pressed" % english)

        press(result_button)
        # The panel is the notification that has a place; the announcer has none.
        panel = wait_for(lambda: next((c for c in exercise if c.getRole() == pyatspi.ROLE_NOTIFICATION
                                       and showing(c) and c.queryComponent().getExtents(
                                           pyatspi.DESKTOP_COORDS).width > 0), None),
                         "the result panel")
        check(panel.name == PRAISE, "the panel says %r (says %r)" % (PRAISE, panel.name))
        wait_for(lambda: ("object:state-changed:showing", PRAISE, 1) in events,
                 "the showing event of the panel")

        # Back to the menu, and the program ends as its finish button ends it.
        press(child_named(exercise, pyatspi.ROLE_PUSH_BUTTON, "Возврат в начало"))
        wait_for(lambda: showing_frame(app) == menu, "the menu again")

        # A set left with the return button is hidden, and so are its tiles: pressed through the
        # bus meanwhile, a tile stays as it was, and the set shows it so when it opens again.
        press(child_named(menu, pyatspi.ROLE_PUSH_BUTTON, "Твои третьи 15 слов"))
        third = another_frame(app, menu)
        tile = next(c for c in third if c.getRole() == pyatspi.ROLE_CHECK_BOX)
        press(child_named(third, pyatspi.ROLE_PUSH_BUTTON, "Возврат в начало"))
        wait_for(lambda: showing_frame(app) == menu, "the menu after the third set")
        press(tile)
        press(child_named(menu, pyatspi.ROLE_PUSH_BUTTON, "Твои третьи 15 слов"))
        wait_for(lambda: showing_frame(app) == third, "the third set again")
        check(pyatspi.STATE_CHECKED not in states(tile),
              "the tile %r, pressed while its set was hidden, is not checked" % tile.name)
        press(child_named(third, pyatspi.ROLE_PUSH_BUTTON, "Возврат в начало"))
        wait_for(lambda: showing_frame(app) == menu, "the menu again")
        press(child_named(menu, pyatspi.ROLE_PUSH_BUTTON, "Закончить тренировку"))
        check(program.wait(10) == 0, "the program ends with status 0 (%s)" % program.returncode)
    finally:
        if program.poll() is None:
            program.terminate()
            program.wait(10)
    if failures:
        print("%d checks failed" % len(failures))
        return 1
    print("The second set played through the accessibility bus: praise read from the panel.")
    return 0


if __name__ == "__main__":
    sys.exit(main())
