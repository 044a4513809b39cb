#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Runs a command under one of the dark desktop themes that pupils have:
#   gtk-environment  GTK's platform theme, the dark Adwaita chosen by GTK_THEME
#   gtk-settings     GTK's platform theme, the dark theme chosen in GTK's settings.ini
#   kde              KDE's dark colour scheme, which reaches only windows on X
#   style            the dark Adwaita widget style
# GTK's theme needs an X display, though the windows stay on the platform they would have;
# KDE's runs the windows on an X desktop.
#
#   tests/support/under-a-dark-theme.sh THEME COMMAND [ARGUMENT...]
set -euo pipefail

here=$(dirname "$0")
x_desktop="$here/../../tools/x-desktop.sh"
themes="$here/themes"
theme=$1
shift
case "$theme" in
    gtk-environment)
        exec "$x_desktop" env -u QT_QPA_PLATFORM QT_QPA_PLATFORMTHEME=gtk3 \
            GTK_THEME=Adwaita:dark "$@"
        ;;
    gtk-settings)
        exec "$x_desktop" env -u QT_QPA_PLATFORM QT_QPA_PLATFORMTHEME=gtk3 \
            XDG_CONFIG_HOME="$themes/gtk" "$@"
        ;;
    kde)
        exec "$x_desktop" env XDG_CURRENT_DESKTOP=KDE KDE_SESSION_VERSION=5 \
            XDG_CONFIG_HOME="$themes/kde" "$@"
        ;;
    style)
        exec env QT_STYLE_OVERRIDE=Adwaita-Dark "$@"
        ;;
    *)
        echo "under-a-dark-theme: no theme $theme" >&2
        exit 2
        ;;
esac
