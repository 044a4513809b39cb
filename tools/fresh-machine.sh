#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Follows the README on a fresh Debian, from outside: a bare root filesystem made by
# mmdebstrap (variant important, plus git, no compiler, no X, no fonts, no sudo) from the
# machine's own Debian archive. In it the project is cloned and the test command is run,
# first by an ordinary user without sudo, who has to get the advice to install the packages
# as root and a status that is not zero, then by root, who has to get everything installed,
# built and passing; and the package is built as Debian builds it (apt-get build-dep,
# dpkg-buildpackage, lintian), built again at another path into the same bytes, installed
# with apt as the README says, checked as installed (hardened, runs on X), tested with
# autopkgtest and its null runner, and started on a Wayland desktop. Debian 13 and testing
# get PipeWire's pulse server first, as their desktops have it. Runs as root; prints how long
# each step took.
#
#   tools/fresh-machine.sh [bookworm|trixie|testing]     default: bookworm (Debian 12)
#
# The suite is followed by its codename (testing's is read from the archive), with its
# updates and security suites where the archive has them. Each suite's bare root filesystem
# is made from the archive as it is that day, as a new machine meets it, and kept for the
# rest of the day, with the packages downloaded into it, in FRESH_MACHINE_CACHE (default
# /var/cache/learn-english/fresh-machine); each run unpacks a new copy of it.
# FRESH_MACHINE_REFRESH=1 makes it again at once; FRESH_MACHINE_JOBS limits the build's
# parallel jobs. What is checked is the committed state of the project (HEAD), as a clone gets it.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ "$(id -u)" -ne 0 ]; then
    echo "fresh-machine: run as root (it mounts and changes root)" >&2
    exit 1
fi
source tools/install-missing.sh
install_missing mmdebstrap git

suite=${1:-bookworm}
case $suite in
bookworm | trixie | testing) ;;
*)
    echo "usage: tools/fresh-machine.sh [bookworm|trixie|testing]" >&2
    exit 2
    ;;
esac
cache=${FRESH_MACHINE_CACHE:-/var/cache/learn-english/fresh-machine}
rootfs=$cache/$suite-important.tar
archives=$cache/$suite-archives
mkdir -p "$archives"

step_started=$SECONDS
step() {
    echo "fresh-machine: $1 ($((SECONDS - step_started)) s)"
    step_started=$SECONDS
}

made=$(date -r "$rootfs" +%F 2>/dev/null || true)
if [ ! -s "$rootfs" ] || [ "$made" != "$(date +%F)" ] || [ "${FRESH_MACHINE_REFRESH:-0}" = 1 ]; then
    # The same Debian archive as this machine's: the URI of each of its suites, the main
    # one and those named CODENAME-updates and CODENAME-security.
    own=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
    mapfile -t uris < <(apt-get indextargets --format '$(ORIGIN) $(CODENAME) $(REPO_URI)' \
        'Identifier: Packages' | awk -v own="$own" '$1 == "Debian" && $2 ~ "^" own "(-|$)" {
            sub("^" own, "", $2); print $2, $3 }' | sort -u -k1,1)
    if ((${#uris[@]} == 0)); then
        uris=(" http://deb.debian.org/debian/" "-updates http://deb.debian.org/debian/"
            "-security http://deb.debian.org/debian-security/")
    fi
    # A snapshot of the archive: the testing suites' Release files are past their date.
    aptopt=()
    [ "$suite" = testing ] && aptopt=(--aptopt='Acquire::Check-Valid-Until "false"')
    # A suite's Release file, empty where the archive has no such suite.
    release() {
        rm -f "$cache/Release"
        /usr/lib/apt/apt-helper -qq download-file "$1" "$cache/Release" >/dev/null 2>&1 || true
        cat "$cache/Release" 2>/dev/null || true
        rm -f "$cache/Release"
    }
    codename=$suite
    for entry in "${uris[@]}"; do
        if [ -z "${entry%% *}" ]; then
            codename=$(release "${entry#* }dists/$suite/Release" | sed -n 's/^Codename: //p')
        fi
    done
    codename=${codename:-$suite}
    sources=()
    for entry in "${uris[@]}"; do
        name=$codename${entry%% *} uri=${entry#* }
        if release "${uri}dists/$name/Release" | grep -q '^Codename:'; then
            sources+=("deb $uri $name main")
        fi
    done
    mmdebstrap --quiet --variant=important --include=git,ca-certificates "${aptopt[@]}" \
        "$codename" "$cache/new.tar" "${sources[@]}"
    mv "$cache/new.tar" "$rootfs"
    step "made the bare root filesystem from ${sources[*]}"
fi

root=$(mktemp -d /var/tmp/fresh-machine.XXXXXX)
mounted=()
cleanup() {
    local i
    for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
        umount "${mounted[i]}" || umount -l "${mounted[i]}" || true
    done
    # Removed only when nothing is mounted in it any more.
    if ! findmnt -rn -o TARGET | grep -q "^$root/"; then
        rm -rf "$root"
    fi
}
trap cleanup EXIT
bind() {
    mkdir -p "$root$2"
    mount "${@:3}" "$1" "$root$2"
    mounted+=("$root$2")
}

tar -xf "$rootfs" -C "$root"
# Its root a mount point of its own, as a machine's is: the desktops of the tests make mount
# namespaces of their own, and those change the propagation of the root.
mount --bind "$root" "$root"
mounted+=("$root")
mount --make-private "$root"
cp /etc/resolv.conf "$root/etc/resolv.conf"
bind proc /proc -t proc
bind /sys /sys --bind
bind /dev /dev --bind
bind /dev/pts /dev/pts --bind
# Shared memory as a machine has it, writable by all: sway and Orca make their buffers there.
bind tmpfs /dev/shm -t tmpfs -o mode=1777,nosuid,nodev
bind "$archives" /var/cache/apt/archives --bind
# The project as a clone gets it, from a bundle of the committed state.
git bundle create -q "$root/tmp/learn-english.bundle" HEAD
step "unpacked a fresh copy"

as() {
    local user=$1 home=$2
    shift 2
    chroot --userspec="$user:$user" "$root" env -i HOME="$home" USER="$user" LANG=C.UTF-8 \
        PATH=/usr/local/bin:/usr/bin:/bin "$@"
}
root_environment=(env -i HOME=/root USER=root LANG=C.UTF-8
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin
    CMAKE_BUILD_PARALLEL_LEVEL="${FRESH_MACHINE_JOBS:-$(nproc)}")
as_root() {
    chroot "$root" "${root_environment[@]}" "$@"
}
# Root, on the displays of the tests: without a network, so that they meet no X server or
# compositor of this machine (abstract sockets belong to the network namespace), and with
# processes of their own, so that the screen-reader test meets no Orca of this machine; the
# shell stays there as the first process, which takes signals as no other does.
as_root_apart() {
    unshare --net --pid --mount --fork --kill-child \
        sh -c 'mount -t proc proc "$0/proc" && chroot "$0" "$@"; exit $?' "$root" "${root_environment[@]}" "$@"
}

# Debian 13's desktops, and those after it, play their sound through PipeWire's pulse server,
# which the machine has before the project comes: there the sound tests meet PipeWire, on
# Debian 12 PulseAudio.
if [ "$suite" != bookworm ]; then
    as_root sh -c 'apt-get -qq update && DEBIAN_FRONTEND=noninteractive apt-get -qq install \
        --no-install-recommends pipewire-pulse wireplumber >/dev/null'
    step "installed the desktop's sound server, PipeWire's pulse server with WirePlumber"
fi

# An ordinary user, without sudo: the advice, and a status that is not zero.
chroot "$root" useradd --create-home --shell /bin/bash pupil
as pupil /home/pupil git -c advice.detachedHead=false clone -q /tmp/learn-english.bundle /home/pupil/learn-english
status=0
as pupil /home/pupil bash -c 'cd ~/learn-english && tools/setup.sh test' \
    >"$root/tmp/pupil.out" 2>&1 || status=$?
cat "$root/tmp/pupil.out"
if ((status == 0)) || ! grep -q "^Installing them needs root: run  su -c 'apt-get install" "$root/tmp/pupil.out" \
    || grep -q 'command not found' "$root/tmp/pupil.out"; then
    echo "fresh-machine: FAILED: without sudo the user did not get the advice (status $status)" >&2
    exit 1
fi
step "an ordinary user without sudo got the advice and status $status"

# Root: the README's test command. Its display tests run without a network, so that they
# cannot meet an X server or a compositor of this machine (abstract sockets belong to the
# network namespace); the packages are installed before that, first what running needs
# alone, with which the trainer has to build, then what the tests add.
as_root git -c advice.detachedHead=false clone -q /tmp/learn-english.bundle /root/learn-english
as_root bash -c 'cd ~/learn-english && tools/setup.sh build'
step "root: the packages for running installed and the trainer built"
as_root bash -c 'cd ~/learn-english && tools/setup.sh build-tests'
step "root: the packages for the tests installed and the tests built"
as_root_apart bash -c 'cd ~/learn-english && tools/setup.sh test'
step "root: every test passed"

# The Install section: the package built, installed with apt, checked as installed (hardened,
# and on X it shows its menu and ends with its finish button) and started on Wayland, where it
# has to come up natively and say nothing.
# check-installed.sh's own tools too, while there is a network.
as_root bash -c 'cd ~/learn-english && tools/package.sh && apt-get install -q -y ./build/learn-english_*.deb &&
    source tools/install-missing.sh && install_missing devscripts xvfb xauth xdotool' \
    >"$root/tmp/install.out" 2>&1 || {
    cat "$root/tmp/install.out" >&2
    echo "fresh-machine: FAILED: the package did not build or install" >&2
    exit 1
}
step "root: the package built, checked and installed"
as_root bash -c 'cd ~/learn-english && tools/reproducible.sh' >"$root/tmp/reproducible.out" 2>&1 || {
    cat "$root/tmp/reproducible.out" >&2
    echo "fresh-machine: FAILED: two builds of the package are not the same" >&2
    exit 1
}
step "root: the package built twice, at two paths, into the same bytes"
as_root bash -c 'cd ~/learn-english && source tools/install-missing.sh && install_missing autopkgtest &&
    autopkgtest --no-built-binaries ./ -- null' >"$root/tmp/autopkgtest.out" 2>&1 || {
    cat "$root/tmp/autopkgtest.out" >&2
    echo "fresh-machine: FAILED: autopkgtest of the installed package" >&2
    exit 1
}
step "root: autopkgtest passed on the installed package"
as_root_apart bash -c 'cd ~/learn-english && tools/check-installed.sh learn-english' \
    >"$root/tmp/installed.out" 2>&1 || {
    cat "$root/tmp/installed.out" >&2
    echo "fresh-machine: FAILED: the installed trainer is not hardened or did not run on X" >&2
    exit 1
}
step "the installed trainer is hardened, and ran on X and ended with its finish button"
as_root_apart bash -c 'cd ~/learn-english && tools/wayland-desktop.sh sh -c "env -u QT_QPA_PLATFORM timeout 3 learn-english; echo \$?"' \
    >"$root/tmp/wayland.out" 2>&1 || true
if [ "$(cat "$root/tmp/wayland.out")" != 124 ]; then
    cat "$root/tmp/wayland.out" >&2
    echo "fresh-machine: FAILED: the installed trainer did not run quietly on Wayland" >&2
    exit 1
fi
step "the installed trainer ran on Wayland, silently, until it was stopped"
echo "fresh-machine: all passed in $SECONDS s"
