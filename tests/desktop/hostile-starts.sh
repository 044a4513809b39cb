#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Starts the trainer as a hostile desktop would, and each start ends within ten seconds in
# one of two ways: the menu on the screen, or status 1 with exactly the one line expected on
# standard error. Where the designed fonts are missing, the menu shows, and the program says
# so in one line. Runs on an X desktop (tools/x-desktop.sh); the display that refuses and the
# ones that never answer are private ones on display numbers and sockets of their own.
#
#   tools/x-desktop.sh tests/desktop/hostile-starts.sh PROGRAM
set -euo pipefail
source "$(dirname "$0")/../../tools/xvfb.sh"

program=$1
work=$(mktemp -d)
remove_at_exit "$work"
export XDG_RUNTIME_DIR=$work
chmod 700 "$work"

# An X server that lets in only the programs that have its cookie.
cookie=$(mcookie)
touch "$work/server-cookies" "$work/client-cookies"
xauth -q -f "$work/server-cookies" add :0 MIT-MAGIC-COOKIE-1 "$cookie"
start_xvfb 1024x768 "$work" -auth "$work/server-cookies"
guarded=$xvfb_display
xauth -q -f "$work/client-cookies" add "$guarded" MIT-MAGIC-COOKIE-1 "$cookie"

# A display whose socket takes connections and never answers, as a stopped X server's does.
python3 -c '
import os, signal, socket
for number in range(5000 + os.getpid() % 1000, 7000):
    s = socket.socket(socket.AF_UNIX)
    try:
        s.bind("\0/tmp/.X11-unix/X%d" % number)
    except OSError:
        continue
    s.listen(8)
    print(number, flush=True)
    signal.pause()
' >"$work/silent" &
stop_at_exit $!
if ! wait_until test -s "$work/silent"; then
    echo "hostile-starts: no free display number for the display that never answers" >&2
    exit 1
fi
silent=":$(head -n 1 "$work/silent")"

# The same for Wayland: a compositor's socket that nobody takes a connection from.
python3 -c '
import signal, socket, sys
s = socket.socket(socket.AF_UNIX)
s.bind(sys.argv[1])
s.listen(8)
signal.pause()
' "$work/wayland-silent" &
stop_at_exit $!
if ! wait_until test -S "$work/wayland-silent"; then
    echo "hostile-starts: the Wayland display that never answers did not start" >&2
    exit 1
fi

# A pipe that nobody writes to, on which every X client that reads its cookies waits for ever.
mkfifo "$work/fifo"

# Whether the program runs with AddressSanitizer, which cannot start at all in a small
# address space.
sanitized=$(ldd "$program" | grep -c libasan || true)

failures=0
fail() {
    echo "FAIL: $1: $2" >&2
    failures=$((failures + 1))
}

# start NAME EXPECTED [VARIABLE=VALUE...]: EXPECTED is "a window", or "a window, saying "
# and the one line expected on standard error, or the line expected on standard error (a
# pattern) with status 1. Runs with the display and cookie of the desktop
# unless DISPLAY and XAUTHORITY are among the variables.
start() {
    local name=$1 expected=$2
    shift 2
    env "$@" "$program" 2>"$work/stderr" &
    local pid=$! shown=""
    local display=$DISPLAY authority=${XAUTHORITY:-}
    for variable in "$@"; do
        case "$variable" in
            DISPLAY=*) display=${variable#DISPLAY=} ;;
            XAUTHORITY=*) authority=${variable#XAUTHORITY=} ;;
        esac
    done
    local deadline=$((SECONDS + 10))
    while [ "$SECONDS" -lt "$deadline" ]; do
        kill -0 "$pid" 2>/dev/null || break
        if DISPLAY=$display XAUTHORITY=$authority \
            timeout 1 xdotool search --onlyvisible --pid "$pid" >/dev/null 2>&1; then
            shown=yes
            break
        fi
        sleep 0.1
    done
    local status=0
    if [ -n "$shown" ] || kill -0 "$pid" 2>/dev/null; then
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
        if [ -z "$shown" ]; then
            fail "$name" "neither a window nor an end within ten seconds"
        elif [ "$expected" = "a window" ]; then
            return
        elif [ "${expected#a window, saying }" = "$expected" ]; then
            fail "$name" "a window, where it should have said: $expected"
        elif [ "$(cat "$work/stderr")" != "${expected#a window, saying }" ]; then
            fail "$name" "a window, and it said: $(cat "$work/stderr")"
        fi
        return
    fi
    wait "$pid" || status=$?
    # shellcheck disable=SC2053 # the line expected is a pattern
    if [ "${expected#a window}" != "$expected" ]; then
        fail "$name" "ended with status $status and no window: $(cat "$work/stderr")"
    elif [ "$status" != 1 ] || [ "$(wc -l <"$work/stderr")" != 1 ] \
        || [[ "$(cat "$work/stderr")" != $expected ]]; then
        fail "$name" "status $status and: $(cat "$work/stderr")"
    fi
}

no_display="learn-english: there is no display to show the trainer on:"
scale="the windows show only at a scale factor from 0.1 to 10: unset it, or set one in that range."
start "a scale factor of 0" "learn-english: QT_SCALE_FACTOR is 0, and $scale" QT_SCALE_FACTOR=0
start "a negative scale factor" "learn-english: QT_SCALE_FACTOR is -1, and $scale" \
    QT_SCALE_FACTOR=-1
start "a huge scale factor" "learn-english: QT_SCALE_FACTOR is 1000, and $scale" \
    QT_SCALE_FACTOR=1000
start "the largest scale factor" "a window" QT_SCALE_FACTOR=10
start "the smallest scale factor" "a window" QT_SCALE_FACTOR=0.1
start "a display that refuses" "$no_display the X display $guarded refuses the trainer*; \
whether it lets a program in is up to its cookie in XAUTHORITY ($work/none) or to xhost." \
    DISPLAY="$guarded" XAUTHORITY="$work/none"
start "the same display with its cookie" "a window" \
    DISPLAY="$guarded" XAUTHORITY="$work/client-cookies"
start "a display that never answers" \
    "$no_display the X display $silent does not answer within 5 seconds." DISPLAY="$silent"
not_cookies="which is not a regular file of at most 1 MiB: unset XAUTHORITY, or set it to the \
file that xauth writes."
for authority in /dev/zero /dev/urandom "$work/fifo"; do
    start "XAUTHORITY $authority" "$no_display the trainer would read the cookie of the X \
display $DISPLAY from XAUTHORITY ($authority), $not_cookies" XAUTHORITY="$authority"
done
start "a Wayland display that never answers" \
    "$no_display the Wayland display \"wayland-silent\" does not answer within 5 seconds." \
    QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=wayland-silent
start "a Wayland display that never answers, and X" "a window" \
    QT_QPA_PLATFORM= WAYLAND_DISPLAY=wayland-silent
start "only DejaVu installed" "a window, saying learn-english: the fonts Liberation Sans, \
Liberation Serif and Z003 are not installed, and the captions are drawn in other fonts, smaller \
where they would not fit: install fonts-liberation and fonts-urw-base35." \
    FONTCONFIG_FILE="$(cd "$(dirname "$0")/../support" && pwd)/fonts/only-dejavu.conf"
if [ "$sanitized" = 0 ]; then
    start "too little memory" "learn-english: the trainer may use no more than 97 MB of memory \
(ulimit -v), and it needs 200 MB: raise the limit to that, or start it without one." \
        bash -c 'ulimit -v 100000 && exec "$0"'
fi
exit $((failures > 0))
