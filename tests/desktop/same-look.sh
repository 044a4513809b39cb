#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The windows look the same, pixel for pixel, under the desktop themes that pupils have as
# on a plain desktop: the README's two pictures, made under each theme, are compared with
# those made under none. Dark themes all of them: GTK's chosen by the environment and by
# GTK's settings, KDE's colour scheme (which reaches only windows on X), a widget style
# (tests/support/under-a-dark-theme.sh).
#
#   tests/desktop/same-look.sh SCREENSHOTS-PROGRAM
set -euo pipefail

shots=$1
under_a_dark_theme="$(dirname "$0")/../support/under-a-dark-theme.sh"
themes=(gtk-environment gtk-settings kde style)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

take() {
    local name=$1
    shift
    mkdir "$work/$name"
    "$@" "$shots" "$work/$name"
}

take plain env
for name in "${themes[@]}"; do
    take "$name" "$under_a_dark_theme" "$name"
done

status=0
for name in "${themes[@]}"; do
    for picture in menu exercise; do
        if ! cmp -s "$work/plain/$picture.png" "$work/$name/$picture.png"; then
            echo "under the $name theme the $picture window looks different" >&2
            status=1
        fi
    done
done
exit "$status"
