# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the scripts that ask KWin (tools/kwin-desktop.sh's) about its windows:
# kwin_script BODY runs BODY, a KWin script, in KWin through its session bus, and prints what
# the script gave to tell(TEXT), which KWin writes into its log (KWIN_DESKTOP_LOG). KWin 6
# keeps a loaded script under /Scripting/ScriptN where KWin 5 keeps it under /N.
kwin_script() {
    local body=$1 mark script id answer
    mark="kwin-script-$$-$RANDOM"
    script=$(mktemp --suffix=.js)
    trap 'rm -f "$script"; trap - RETURN' RETURN
    printf 'function tell(text) { print("%s " + text); }\n%s\n' "$mark" "$body" >"$script"
    id=$(dbus-send --session --print-reply=literal --dest=org.kde.KWin /Scripting \
        org.kde.kwin.Scripting.loadScript string:"$script" string:"$mark" | awk '{print $2}')
    dbus-send --session --print-reply --dest=org.kde.KWin "/Scripting/Script$id" \
        org.kde.kwin.Script.run >/dev/null 2>&1 \
        || dbus-send --session --print-reply --dest=org.kde.KWin "/$id" org.kde.kwin.Script.run >/dev/null
    for _ in $(seq 100); do
        answer=$(grep -a "js: $mark " "$KWIN_DESKTOP_LOG" | sed "s/^js: $mark //") || true
        [ -z "$answer" ] || break
        sleep 0.02
    done
    dbus-send --session --print-reply --dest=org.kde.KWin /Scripting \
        org.kde.kwin.Scripting.unloadScript string:"$mark" >/dev/null
    [ -n "$answer" ] || return 1
    echo "$answer"
}

# The active window, as KWin 6 (activeWindow) and KWin 5 (activeClient) name it, in a script.
# shellcheck disable=SC2034 # for the scripts that source this one
kwin_active_window='(workspace.activeWindow || workspace.activeClient)'
