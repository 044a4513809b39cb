# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the other scripts: install_missing PACKAGE... installs those of the Debian
# packages that are not installed yet, through sudo when not root, and is silent when
# all are there.

# What the trainer and its tests are built with: the toolchain, Qt 6 Widgets, GoogleTest,
# and the look-alikes of the windows' fonts; the X desktop that tools/x-desktop.sh
# starts for the tests that need a real one; and Xlib with its DAMAGE and XTEST extensions
# for bench/'s watcher of the first frame.
project_packages=(cmake ninja-build g++ libgtest-dev qt6-base-dev fonts-liberation
    fonts-urw-base35 xvfb x11-utils openbox xdotool)
project_packages+=(libx11-dev libxdamage-dev libxtst-dev)
# The themes the window suite is run under once more: GTK's platform theme with its dark
# Adwaita, and the dark Adwaita style.
project_packages+=(qt6-gtk-platformtheme gnome-themes-extra adwaita-qt6)
# The accessibility tests: a session bus, the accessibility bus and pyatspi, and Orca
# speaking into speech-dispatcher's silent module.
project_packages+=(dbus at-spi2-core python3-pyatspi orca speech-dispatcher
    speech-dispatcher-audio-plugins)
install_missing() {
    local missing=() package
    for package in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$package")
        fi
    done
    ((${#missing[@]})) || return 0
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        sudo=(sudo)
    fi
    echo "Installing ${missing[*]}"
    "${sudo[@]}" apt-get update -qq
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive \
        apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}
