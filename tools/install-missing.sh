# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the other scripts: install_missing PACKAGE... installs those of the Debian
# packages that are not installed yet, through sudo when not root, and is silent when
# all are there. Where it cannot become root it says how to install them and ends the
# script.

# What building and running the trainer need: the toolchain, Qt 6 Widgets, the look-alikes
# of the windows' fonts, and Qt's Wayland platform. tools/setup.sh run and build install
# these alone.
run_packages=(cmake ninja-build g++ qt6-base-dev fonts-liberation fonts-urw-base35 qt6-wayland)
# The words' sound: flite speaks them at build time.
run_packages+=(flite)

# What the tests, the benchmarks and the screenshot tool add, for tools/setup.sh test:
# GoogleTest; the X desktop that tools/x-desktop.sh starts and the Wayland one of
# tools/wayland-desktop.sh, for the tests that need a real one; and Xlib with its DAMAGE and
# XTEST extensions, for bench/'s watcher of the first frame and for the tests that send
# their input through the X server.
test_packages=(libgtest-dev xvfb x11-utils x11-xserver-utils openbox xdotool sway)
test_packages+=(libx11-dev libxdamage-dev libxtst-dev)
# xauth, with which the test of hostile starts makes a display that asks for a cookie.
test_packages+=(xauth)
# FreeType's headers, for the test that counts the letters Qt has FreeType rasterise.
test_packages+=(libfreetype-dev)
# DejaVu, the one font of the captions test run without the designed fonts: Debian 12's
# packages above bring it, Debian 13's do not.
test_packages+=(fonts-dejavu-core)
# The real Wayland desktops that the test of what shows of each window runs on, and jq,
# with which it reads what sway tells of its windows: KWin with its Breeze title bars, on
# whose Xwayland a GTK window stands as the panel (KWin 5), or a GTK layer surface (KWin 6).
test_packages+=(jq kwin-wayland kwin-style-breeze xwayland python3-gi gir1.2-gtk-3.0
    gir1.2-gtklayershell-0.1)
# KWin's fake-input protocol and the Wayland client library with its scanner, found by
# pkg-config, through which the touch tests tap and click on KWin's screen.
test_packages+=(libwayland-dev pkgconf plasma-wayland-protocols)
# GNOME Shell, headless, for the same test.
test_packages+=(gnome-shell mutter)
# The themes the window suite is run under once more: GTK's platform theme with its dark
# Adwaita, and the dark Adwaita style.
test_packages+=(qt6-gtk-platformtheme gnome-themes-extra adwaita-qt6)
# The sound test runs a sound server of its own and records it with parec: PipeWire's pulse
# server where the desktop has it, as Debian 13's desktops do, else PulseAudio, which is not
# installed beside PipeWire's, since the two would take the same socket in a user's session.
test_packages+=(pulseaudio-utils)
if ! dpkg-query -W -f='${Status}' pipewire-pulse 2>/dev/null | grep -q 'install ok installed'; then
    test_packages+=(pulseaudio)
fi
# The accessibility tests: a session bus, the accessibility bus and pyatspi, and Orca
# speaking into speech-dispatcher's silent module.
test_packages+=(dbus at-spi2-core python3-pyatspi orca speech-dispatcher
    speech-dispatcher-audio-plugins)

# What tools/package.sh adds to build and check the Debian package, besides the build
# dependencies that debian/control names: dpkg-buildpackage and dpkg-checkbuilddeps, from
# dpkg-dev; lintian, desktop-file-validate and appstreamcli, which check it.
package_packages=(dpkg-dev lintian desktop-file-utils appstream)

# The command that sourced this file, for the advice below.
install_missing_command=("$0" "$@")

install_missing_advice() {
    local packages=$1 user
    user=$(id -un)
    echo "Installing them needs root: run  su -c 'apt-get install --no-install-recommends" \
        "$packages'  and then $(printf '%q ' "${install_missing_command[@]}")again," >&2
    if command -v sudo >/dev/null; then
        echo "or join the sudo group with  su -c '/usr/sbin/usermod -aG sudo $user'  and log in again." >&2
    else
        echo "or install sudo and join its group with" \
            " su -c 'apt-get install sudo && /usr/sbin/usermod -aG sudo $user'  and log in again." >&2
    fi
}

# Runs a command with its output kept in a log, which is shown only where it fails; a
# failure ends the script.
install_missing_quietly() {
    local log status=0
    log=$(mktemp)
    "$@" >"$log" 2>&1 || status=$?
    ((status == 0)) || cat "$log" >&2
    rm -f "$log"
    ((status == 0)) || exit "$status"
}

# Sets install_missing_apt to apt-get as root, or through sudo where it lets the user in,
# asking nothing and showing its output only where it fails, and updates the package lists.
# Where the user is not root, says the message first; where neither can be, runs the advice
# command after it and ends the script.
install_missing_as_root() {
    local message=$1
    shift
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        echo "$message"
        # sudo -v asks for the password, if it needs one, and says itself when it refuses.
        if ! command -v sudo >/dev/null || ! sudo -v; then
            "$@"
            exit 1
        fi
        sudo=(sudo)
    fi
    install_missing_apt=("${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -q -y
        -o DPkg::Lock::Timeout=600 --no-install-recommends)
    echo "Updating the package lists"
    install_missing_quietly "${install_missing_apt[@]}" update
}

install_build_dependencies_advice() {
    echo "Installing them needs root: run  su -c 'apt-get build-dep $(pwd)'  and then" \
        "$(printf '%q ' "${install_missing_command[@]}")again." >&2
}

install_missing() {
    local missing=() package
    for package in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$package")
        fi
    done
    ((${#missing[@]})) || return 0

    install_missing_as_root "These Debian packages are missing: ${missing[*]}" \
        install_missing_advice "${missing[*]}"
    local apt=("${install_missing_apt[@]}")
    local count bytes
    count=$(apt-get install -s --no-install-recommends "${missing[@]}" 2>/dev/null \
        | grep -c '^Inst ' || true)
    bytes=$(apt-get install -qq --print-uris --no-install-recommends "${missing[@]}" 2>/dev/null \
        | awk '{ sum += $3 } END { print sum + 0 }')
    echo "Installing ${missing[*]}: $count packages in all," \
        "$(((bytes + 524288) / 1048576)) MiB to download"
    # On a terminal apt shows its own progress of the download, which may take a while.
    if [ -t 1 ]; then
        "${apt[@]}" -o quiet=0 install --download-only "${missing[@]}" || exit 1
    else
        install_missing_quietly "${apt[@]}" install --download-only "${missing[@]}"
    fi
    echo "Unpacking and setting up $count packages"
    install_missing_quietly "${apt[@]}" install "${missing[@]}"
    echo "Installed ${missing[*]}"
}

# What debian/control says building the package needs, installed with apt-get build-dep,
# as root or through sudo, where dpkg-checkbuilddeps finds any of it missing.
install_build_dependencies() {
    dpkg-checkbuilddeps 2>/dev/null && return 0
    local unmet
    unmet=$(dpkg-checkbuilddeps 2>&1 | sed -n 's/.*Unmet build dependencies: //p' || true)
    install_missing_as_root "The package's build dependencies are missing: $unmet" \
        install_build_dependencies_advice
    echo "Installing the package's build dependencies"
    install_missing_quietly "${install_missing_apt[@]}" build-dep ./
    echo "Installed the package's build dependencies"
}
