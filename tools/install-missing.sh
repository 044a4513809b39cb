# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the other scripts: install_missing PACKAGE... installs those of the Debian
# packages that are not installed yet, through sudo when not root, and is silent when
# all are there.

# What the trainer and its tests are built with: the toolchain, Qt 6 Widgets, GoogleTest,
# and the look-alikes of the windows' fonts; and the X desktop that tools/x-desktop.sh
# starts for the tests that need a real one, with the X libraries they send input through.
project_packages=(cmake ninja-build g++ libgtest-dev qt6-base-dev fonts-liberation
    fonts-urw-base35 xvfb x11-utils openbox libx11-dev libxtst-dev)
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
