# SPDX-License-Identifier: GPL-3.0-or-later
"""Plays with Orca as a blind pupil does, by the keyboard alone, and checks what Orca says:
the pupil opens the second set from the keyboard and hears which set it is and what to do,
presses a translation too early and hears it wrong, then plays the whole set with the arrows
and Space: each control the arrows reach is heard, a word with its state, a picked word heard
checked, each right translation heard with its pair; at the end the pupil hears the result at
each press of the result button, and in the first set hears a translation said as a teacher
reads it. The key presses that the set took are counted and printed. Orca speaks into
speech-dispatcher's silent module; what it would say is read from its debug log, written to a
pseudo-terminal.

    /usr/bin/python3 orca_speaks.py PROGRAM

needs an X display, a session bus with the accessibility bus (at-spi2-core), pyatspi, Orca,
speech-dispatcher and xdotool. Only one Orca can run for a user: if another runs, the test
is skipped (exit status 77)."""

import os
import pty
import re
import shutil
import subprocess
import sys
import tempfile
import threading

import pyatspi

from play_by_actions import (PAIRS, another_frame, check, child_named, failures, showing,
                             showing_frame, start, states, wait_for)

SKIPPED = 77
INSTRUCTION = "Щелкни на переводе выделенного слова."
WORD_INSTRUCTION = "Щелкни на слове, чтобы выделить его."
# Sixteen attempts, said with the dash and the two blanks before the number as one pause.
RESULT = ("Ты сделал много попыток, целых 16! Выучи слова, в которых ошибся, и попробуй еще "
          "раз!")


def said_button(name):
    """A button as the pupil hears it: its name, then its role, which Orca 43 calls "push
    button" and Orca 48 "button"."""
    return re.compile("^" + re.escape(name) + " (push )?button")


class Orca:
    """Orca with a home, a runtime directory and a speech-dispatcher of its own."""

    def __init__(self):
        self.work = tempfile.mkdtemp(prefix="orca-test-")
        home = os.path.join(self.work, "home")
        runtime = os.path.join(self.work, "runtime")
        speechd = os.path.join(home, ".config", "speech-dispatcher")
        os.makedirs(speechd)
        os.makedirs(runtime, mode=0o700)
        with open(os.path.join(speechd, "speechd.conf"), "w") as conf:
            conf.write('AddModule "dummy" "sd_dummy" ""\nDefaultModule dummy\n'
                       'AudioOutputMethod "libao"\n')
        with open(os.path.join(home, ".libao"), "w") as libao:
            libao.write("default_driver=null\n")
        env = dict(os.environ, HOME=home, XDG_RUNTIME_DIR=runtime,
                   XDG_CONFIG_HOME=os.path.join(home, ".config"),
                   XDG_DATA_HOME=os.path.join(home, ".local", "share"),
                   LANG="C.UTF-8", LC_ALL="C.UTF-8")
        quiet = dict(stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.speechd = subprocess.Popen(["speech-dispatcher", "--run-single", "--timeout", "0",
                                         "--config-dir", speechd], env=env, **quiet)
        # Orca writes its log through a buffer that a terminal flushes at every line. The
        # terminal's other end stays open here, so that reading it never meets its end.
        self.terminal, self.log = pty.openpty()
        self.spoken = []
        self.lock = threading.Lock()
        threading.Thread(target=self._read, daemon=True).start()
        self.orca = subprocess.Popen(["orca", "--debug-file=" + os.ttyname(self.log),
                                      "--user-prefs=" + os.path.join(home, "orca")],
                                     env=env, **quiet)

    def _read(self):
        pending = b""
        while True:
            try:
                data = os.read(self.terminal, 65536)
            except OSError:
                return
            if not data:
                return
            pending += data
            *lines, pending = pending.split(b"\n")
            for line in lines:
                if os.environ.get("ORCA_TEST_LOG"):
                    with open(os.environ["ORCA_TEST_LOG"], "ab") as copy:
                        copy.write(line + b"\n")
                found = re.search(r"SPEECH OUTPUT: '(.*?)'\s*[\[{]", line.decode("utf-8", "replace"))
                if found:
                    with self.lock:
                        self.spoken.append(found.group(1))

    def said(self, since=0):
        with self.lock:
            return self.spoken[since:]

    def mark(self):
        with self.lock:
            return len(self.spoken)

    def wait_until_said(self, text, since, what, seconds=60):
        """The first utterance from mark `since` on that holds the text, or that the pattern
        finds."""
        def holds(s):
            return text.search(s) if isinstance(text, re.Pattern) else text in s
        try:
            return wait_for(lambda: next((s for s in self.said(since) if holds(s)), None),
                            "Orca to say %r (%s)" % (getattr(text, "pattern", text), what),
                            seconds)
        finally:
            if not any(holds(s) for s in self.said(since)):
                print("Orca said %r" % self.said(since), flush=True)

    def stop(self):
        for process in (self.orca, self.speechd):
            process.terminate()
            try:
                process.wait(10)
            except subprocess.TimeoutExpired:
                process.kill()
        shutil.rmtree(self.work, ignore_errors=True)


def spoken(utterance):
    """An utterance without the full stop that Orca adds as a pause at its end."""
    return utterance[:-1] if utterance.endswith(".") else utterance


def words_of(utterances):
    """The words of the utterances, as the pupil hears them one after the other: Orca 43 says
    a notification in one utterance, "notification Неверно", Orca 48 in two."""
    return " ".join(spoken(u).strip() for u in utterances)


def keys(*arguments):
    """Keys as the X server delivers them to the active window, which hands them to Orca."""
    subprocess.run(["xdotool", *arguments], check=True)


# The key presses of the played set, from opening it to the result.
key_presses = 0


def press_key(name):
    global key_presses
    keys("key", name)
    key_presses += 1


def column(control):
    """0 for the column of the words and the result button, 1 for the translations'."""
    return 0 if (control.getRole() == pyatspi.ROLE_CHECK_BOX
                 or control.name == "Щелкни, чтобы узнать результат") else 1


def middle(control):
    extents = control.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return extents.y + extents.height // 2


def focused_control(window):
    return next((c for c in window if pyatspi.STATE_FOCUSED in states(c)), None)


def walk_to(orca, window, target):
    """Arrows from where the focus is, read from the bus, to the target: across to the other
    column, then up or down. At each step Orca says the control the focus moved to. Gives
    what Orca said of the last."""
    heard = None
    while True:
        here = focused_control(window)
        if here.getRole() == target.getRole() and here.name == target.name:
            return heard
        if column(here) != column(target):
            arrow = "Left" if column(target) == 0 else "Right"
        else:
            arrow = "Up" if middle(target) < middle(here) else "Down"
        mark = orca.mark()
        press_key(arrow)
        there = wait_for(lambda: (lambda f: f if f and (f.name, f.getRole()) != (here.name, here.getRole())
                                  else None)(focused_control(window)),
                         "%s to move the focus from %r" % (arrow, here.name))
        said = (re.compile("^" + re.escape(there.name + " check box"))
                if there.getRole() == pyatspi.ROLE_CHECK_BOX else said_button(there.name))
        heard = orca.wait_until_said(said, mark, "reached by %s" % arrow)


def step_to(orca, window, name, key):
    """Presses the key once at a time, each time after the focus has moved on the bus, until
    the focus is on the control of that name; gives what Orca said of it. Keys pressed
    together could reach the program before it has moved the focus for the first, and a
    busy Orca could be still at an earlier control when the last one is asked for."""
    mark = orca.mark()
    while True:
        here = focused_control(window)
        if here and here.name == name:
            return orca.wait_until_said(said_button(name), mark, "reached by %s" % key)
        mark = orca.mark()
        keys("key", key)
        wait_for(lambda: (lambda f: f and f.name != (here.name if here else None))(
            focused_control(window)), "%s to move the focus on from %r" % (
                key, here.name if here else None))


def orca_major_version():
    """43 for "43.1", 51 for "Orca version 51.1, AT-SPI2 version: 2.62.1"."""
    said = subprocess.run(["orca", "--version"], capture_output=True, text=True).stdout
    found = re.search(r"(\d+)\.\d+", said)
    return int(found.group(1)) if found else None


def main():
    others = subprocess.run(["pgrep", "-u", str(os.getuid()), "-x", "orca"],
                            stdout=subprocess.DEVNULL).returncode == 0
    if others:
        print("Another Orca runs for this user; Orca allows one at a time. Skipped.")
        return SKIPPED
    if orca_major_version() == 51:
        print("Orca 51 fails on every event of an application named in Cyrillic alone, as the "
              "trainer is, and says nothing (tests/upstream/orca_unnamed_settings.py). Skipped.")
        return SKIPPED
    orca = Orca()
    program = None
    try:
        orca.wait_until_said("Screen reader on", 0, "when it starts", seconds=30)
        mark = orca.mark()
        program, app = start(sys.argv[1])
        menu = wait_for(lambda: showing_frame(app), "the menu")
        orca.wait_until_said(said_button("Твои вторые 15 слов"), mark, "the focused set button")

        mark = orca.mark()
        press_key("space")
        exercise = another_frame(app, menu)
        # Where the focus is first: Orca 43 says it; Orca 48 says nothing of it where it takes
        # the key that opened the window only once the window has the focus.
        wait_for(lambda: (lambda f: f and f.name == "любить")(focused_control(exercise)),
                 "the focus on the first translation")
        window = orca.wait_until_said("Твои вторые 15 слов", mark, "the set opened")
        check(WORD_INSTRUCTION in window,
              "the set is said with the word instruction: %r" % orca.said(mark))

        # A translation before its word: wrong, and said so.
        mark = orca.mark()
        press_key("space")
        orca.wait_until_said("Неверно", mark, "a translation pressed too early")
        check(words_of(orca.said(mark)).endswith("notification Неверно"),
              "the wrong translation is a notification: %r" % orca.said(mark))

        for number, (english, russian) in enumerate(PAIRS):
            tile = child_named(exercise, pyatspi.ROLE_CHECK_BOX, english)
            heard = walk_to(orca, exercise, tile)
            check(re.match(r"%s check box not checked$" % english, spoken(heard or "")),
                  "the word reached by the arrows is said unchecked: %r" % heard)
            mark = orca.mark()
            press_key("space")
            wait_for(lambda: pyatspi.STATE_CHECKED in states(tile), "Space to pick %s" % english)
            orca.wait_until_said("checked", mark, "the word %s picked" % english)
            # Orca echoes the key, then says the state that changed.
            check([spoken(s).strip() for s in orca.said(mark)] == ["space", "checked"],
                  "the picked word is said checked: %r" % orca.said(mark))

            button = child_named(exercise, pyatspi.ROLE_PUSH_BUTTON, russian)
            walk_to(orca, exercise, button)
            mark = orca.mark()
            press_key("space")
            right = orca.wait_until_said("Верно:", mark, "the right translation of %s" % english)
            said = orca.said(mark)
            check(words_of(said[:said.index(right) + 1]).endswith(
                      "notification Верно: %s — %s" % (english, button.name)),
                  "the right pair is said: %r" % said)
            wait_for(lambda: not showing(button), "the pair %s gone" % english)
            if number == 0:
                # The focus goes on to the next translation, said with its instruction.
                orca.wait_until_said(said_button("бабушка"), mark, "where the focus went")
                instruction = orca.wait_until_said(INSTRUCTION, mark, "the instruction after it")
                said = orca.said(mark)
                check(said.index(instruction) == said.index(next(s for s in said if "бабушка" in s)) + 1,
                      "the next translation is said with its instruction: %r" % said)
        mark = orca.mark()
        result_button = child_named(exercise, pyatspi.ROLE_PUSH_BUTTON,
                                    "Щелкни, чтобы узнать результат")
        wait_for(lambda: pyatspi.STATE_FOCUSED in states(result_button),
                 "the focus on the result button")
        press_key("space")
        panel = orca.wait_until_said(RESULT, mark, "the result")
        said = orca.said(mark)
        check(words_of(said[:said.index(panel) + 1]).endswith("notification " + RESULT),
              "the result is said as a notification: %r" % said)
        press_key("space")
        wait_for(lambda: [s for s in orca.said(mark) if RESULT in s] == [panel] * 2,
                 "the result said again at the second press: %r" % orca.said(mark))
        print("The whole set took %d key presses, from opening it to the result said twice."
              % key_presses, flush=True)

        # Back to the menu, two Tabs to the first set, and there Shift+Tab from the result
        # button to the last translation but one.
        keys("key", "Tab", "key", "space")
        wait_for(lambda: showing_frame(app) == menu, "the menu again")
        wait_for(lambda: focused_control(menu), "the focus in the menu")
        step_to(orca, menu, "Твои первые 15 слов", "Tab")
        mark = orca.mark()
        keys("key", "space")
        first = another_frame(app, menu)
        orca.wait_until_said("Твои первые 15 слов", mark, "the first set opened")
        wait_for(lambda: (lambda f: f and f.name == "Щелкни, чтобы узнать результат")(
            focused_control(first)), "the focus on the result button")
        step_to(orca, first, "привет, кратко", "shift+Tab")
    finally:
        if program:
            program.terminate()
            program.wait(10)
        orca.stop()
    if failures:
        print("%d checks failed" % len(failures))
        return 1
    print("Orca said the set opened with its instruction, a wrong translation, every control "
          "the arrows reached, each picked word checked, each right translation with its pair, "
          "the result at each press and a translation in its spoken form.")
    return 0


if __name__ == "__main__":
    sys.exit(main())
