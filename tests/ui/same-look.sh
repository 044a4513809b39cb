#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The windows look the same, pixel for pixel, under the desktop themes that pupils have as
# on a plain desktop: the README's two pictures, made under each theme, are compared with
# those made under none. Dark themes all of them: GTK's chosen by the environment and by
# GTK's settings, KDE's colour scheme (which reaches only windows on X), a widget style.
#
#   tests/ui/same-look.sh SCREENSHOTS-PROGRAM THEMES-FOLDER
set -euo pipefail

shots=$1
themes=$2
x_desktop="$(dirname "$0")/../../tools/x-desktop.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

take() {
    local name=$1
    shift
    mkdir "$work/$name"
    "$@" "$shots" "$work/$name"
}

take plain env
take gtk-environment "$x_desktop" env -u QT_QPA_PLATFORM QT_QPA_PLATFORMTHEME=gtk3 \
    GTK_THEME=Adwaita:dark
take gtk-settings "$x_desktop" env -u QT_QPA_PLATFORM QT_QPA_PLATFORMTHEME=gtk3 \
    XDG_CONFIG_HOME="$themes/gtk"
take kde "$x_desktop" env XDG_CURRENT_DESKTOP=KDE KDE_SESSION_VERSION=5 \
    XDG_CONFIG_HOME="$themes/kde"
take style env QT_STYLE_OVERRIDE=Adwaita-Dark

status=0
for name in gtk-environment gtk-settings kde style; do
    for picture in menu exercise; do
        if ! cmp -s "$work/plain/$picture.png" "$work/$name/$picture.png"; then
            echo "under the $name theme the $picture window looks different" >&2
            status=1
        fi
    done
done
exit "$status"
