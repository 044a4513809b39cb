#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Checks that the package builds reproducibly: builds its binary package twice, from two
# clones of the committed state at different paths, in different time zones, locales and
# umasks, and compares the two .deb files byte for byte. The build dependencies must be
# installed (tools/package.sh installs them); the tests are left out of both builds.
set -euo pipefail
cd "$(dirname "$0")/.."
work=$(mktemp -d /var/tmp/reproducible.XXXXXX)
trap 'rm -rf "$work"' EXIT
first=$work/first/learn-english
second=$work/the/second/clone/learn-english
git clone -q . "$first"
git clone -q . "$second"
build() {
    local tree=$1 mask=$2
    shift 2
    (cd "$tree" && umask "$mask" && env "$@" DEB_BUILD_OPTIONS=nocheck \
        dpkg-buildpackage -us -uc -b >"$tree.log" 2>&1) || {
        cat "$tree.log" >&2
        echo "reproducible: the build in $tree failed" >&2
        exit 1
    }
}
build "$first" 0022 TZ=UTC LANG=C.UTF-8 LC_ALL=C.UTF-8
build "$second" 0002 TZ=Asia/Vladivostok LANG=C LC_ALL=C
status=0
for package in "$work"/first/*.deb; do
    name=$(basename "$package")
    if cmp -s "$package" "$work/the/second/clone/$name"; then
        echo "reproducible: $name is the same, byte for byte, from both builds"
    else
        echo "reproducible: $name differs between the two builds" >&2
        status=1
    fi
done
exit $status
