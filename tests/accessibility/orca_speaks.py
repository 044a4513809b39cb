# SPDX-License-Identifier: GPL-3.0-or-later
"""Plays with Orca as a blind pupil does, and checks what Orca says: the pupil opens the
second set from the keyboard and hears which set it is and what to do, presses a translation
too early and hears it wrong, finds the word "love" with Orca's flat review, clicks it with
Orca, hears it checked, presses its translation and hears it right and where the focus went,
at the end hears the result at each press of the result button, and in the first set hears
a translation said as a teacher reads it. Orca speaks into speech-dispatcher's silent module; what it would
say is read from its debug log, written to a pseudo-terminal.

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

from play_by_actions import (PAIRS, another_frame, check, child_named, failures,
                             focused, press, showing, showing_frame, start, states, wait_for)

SKIPPED = 77
INSTRUCTION = "Щелкни на переводе выделенного слова."
WORD_INSTRUCTION = "Щелкни на слове, чтобы выделить его."
# Sixteen attempts, said with the dash and the two blanks before the number as one pause.
RESULT = ("Ты сделал много попыток, целых 16! Выучи слова, в которых ошибся, и попробуй еще "
          "раз!")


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

    def wait_until_said(self, text, since, what, seconds=10):
        """The first utterance from mark `since` on that holds the text."""
        return wait_for(lambda: next((s for s in self.said(since) if text in s), None),
                        "Orca to say %r (%s); it said %r" % (text, what, self.said(since)),
                        seconds)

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


def keys(*arguments):
    """Keys as the X server delivers them to the active window, which hands them to Orca."""
    subprocess.run(["xdotool", *arguments], check=True)


def main():
    others = subprocess.run(["pgrep", "-u", str(os.getuid()), "-x", "orca"],
                            stdout=subprocess.DEVNULL).returncode == 0
    if others:
        print("Another Orca runs for this user; Orca allows one at a time. Skipped.")
        return SKIPPED
    orca = Orca()
    program = None
    try:
        orca.wait_until_said("Screen reader on", 0, "when it starts", seconds=30)
        mark = orca.mark()
        program, app = start(sys.argv[1])
        menu = wait_for(lambda: showing_frame(app), "the menu")
        orca.wait_until_said("Твои вторые 15 слов push button", mark, "the focused set button")

        mark = orca.mark()
        keys("key", "space")
        exercise = another_frame(app, menu)
        orca.wait_until_said("любить push button", mark, "the first focused translation")
        window = orca.wait_until_said("Твои вторые 15 слов", mark, "the set opened")
        check(WORD_INSTRUCTION in window,
              "the set is said with the word instruction: %r" % orca.said(mark))

        # A translation before its word: wrong, and said so.
        mark = orca.mark()
        keys("key", "space")
        wrong = orca.wait_until_said("Неверно", mark, "a translation pressed too early")
        check(spoken(wrong) == "notification Неверно", "the wrong translation is a notification: %r" % wrong)

        # Flat review: the line of the focus, then five lines down to the word "love", which
        # stands on the sixth row. Only keys that a button ignores: Qt waits for Orca a tenth
        # of a second and then handles a key itself, and an arrow to the right would move the
        # focus.
        mark = orca.mark()
        keys("key", "KP_Up")
        orca.wait_until_said("любить", mark, "the first line")
        for _ in range(5):
            mark = orca.mark()
            keys("key", "KP_Page_Up")
            line = orca.wait_until_said("", mark, "the next line")
        check(line.startswith("not checked love"), "the line of love says it unchecked: %r" % line)

        # Orca's left click on the current item, the first of the line: the tile's state, at
        # the tile's left edge. The keypad's slash.
        tile = child_named(exercise, pyatspi.ROLE_CHECK_BOX, "love")
        keys("key", "KP_Divide")
        wait_for(lambda: pyatspi.STATE_CHECKED in states(tile), "Orca's click to highlight love")
        mark = orca.mark()
        keys("key", "KP_Up")
        line = orca.wait_until_said("love", mark, "the line of the highlighted word")
        check(line.startswith("checked love"), "the line of love says it checked: %r" % line)

        # The translation, from the keyboard: the pair goes, and the focus with it.
        check(focused(exercise) == "любить", "the focus stayed on любить: %r" % focused(exercise))
        mark = orca.mark()
        keys("key", "space")
        right = orca.wait_until_said("Верно:", mark, "the right translation")
        check(spoken(right) == "notification Верно: love — любить", "the right pair is said: %r" % right)
        orca.wait_until_said("бабушка push button", mark, "where the focus went")
        instruction = orca.wait_until_said(INSTRUCTION, mark, "the instruction after it")
        said = orca.said(mark)
        check(said.index(instruction) == said.index(next(s for s in said if "бабушка" in s)) + 1,
              "the next translation is said with its instruction: %r" % said)

        for english, russian in PAIRS[1:]:
            press(child_named(exercise, pyatspi.ROLE_CHECK_BOX, english))
            button = child_named(exercise, pyatspi.ROLE_PUSH_BUTTON, russian)
            press(button)
            wait_for(lambda: not showing(button), "the pair %s gone" % english)
        mark = orca.mark()
        result_button = child_named(exercise, pyatspi.ROLE_PUSH_BUTTON,
                                    "Щелкни, чтобы узнать результат")
        wait_for(lambda: pyatspi.STATE_FOCUSED in states(result_button),
                 "the focus on the result button")
        keys("key", "space")
        panel = orca.wait_until_said(RESULT, mark, "the result")
        check(panel == "notification " + RESULT, "the result is said as a notification: %r" % panel)
        keys("key", "space")
        wait_for(lambda: [s for s in orca.said(mark) if RESULT in s] == [panel] * 2,
                 "the result said again at the second press: %r" % orca.said(mark))

        # Back to the menu, two Tabs to the first set, and there a Shift+Tab from the result
        # button to the last translation but one.
        keys("key", "Tab", "key", "space")
        wait_for(lambda: showing_frame(app) == menu, "the menu again")
        mark = orca.mark()
        keys("key", "Tab", "key", "Tab")
        orca.wait_until_said("Твои первые 15 слов push button", mark, "the first set's button")
        mark = orca.mark()
        keys("key", "space")
        another_frame(app, menu)
        orca.wait_until_said("Твои первые 15 слов", mark, "the first set opened")
        orca.wait_until_said("Щелкни, чтобы узнать результат push button", mark, "its focus")
        mark = orca.mark()
        keys("key", "shift+Tab", "key", "shift+Tab")
        orca.wait_until_said("привет, кратко push button", mark, "a translation in its spoken form")
    finally:
        if program:
            program.terminate()
            program.wait(10)
        orca.stop()
    if failures:
        print("%d checks failed" % len(failures))
        return 1
    print("Orca said the set opened with its instruction, a wrong and a right translation, the "
          "highlighted word checked, the next translation with its instruction, the result at "
          "each press and a translation in its spoken form.")
    return 0


if __name__ == "__main__":
    sys.exit(main())
