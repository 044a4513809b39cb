# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the scripts that need an X server of their own: start_xvfb SCREEN FOLDER
# [ARGUMENT...] starts an Xvfb at 96 dpi on the first free display, with the further
# arguments given, keeping its log in FOLDER, and sets xvfb_display; the Xvfb ends with the
# script. Xvfb picks the display itself (-displayfd), so that servers started side by side,
# as CTest starts them, never race for one; -noreset keeps it from resetting when its last
# client leaves.
source "$(dirname "${BASH_SOURCE[0]}")/background.sh"

start_xvfb() {
    local screen=$1 folder=$2
    shift 2
    Xvfb -displayfd 3 -screen 0 "${screen}x24" -dpi 96 -nolisten tcp -noreset "$@" \
        3>"$folder/display" >"$folder/xvfb.log" 2>&1 &
    stop_at_exit $!
    if ! wait_until test -s "$folder/display"; then
        cat "$folder/xvfb.log" >&2
        echo "${0##*/}: Xvfb did not start" >&2
        return 1
    fi
    xvfb_display=":$(head -n 1 "$folder/display")"
}
