#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Builds the Debian package as Debian builds it, from the source package at the top of the
# tree: its build dependencies installed (apt-get build-dep), then dpkg-buildpackage, whose
# source and binary packages, .buildinfo and .changes are moved from the folder above into
# build/. Then checks them: lintian on the .changes (no errors, no warnings),
# desktop-file-validate on the desktop entry and appstreamcli on the AppStream file;
# lintian shows its pedantic and informational tags too.
# Arguments go to dpkg-buildpackage; DEB_BUILD_OPTIONS=nocheck leaves its tests out.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/install-missing.sh
install_missing "${package_packages[@]}"
install_build_dependencies

version=$(dpkg-parsechangelog -S Version)
# What dpkg-buildpackage writes beside the tree: the source, the binary packages (the
# program's and its debugging symbols'), the .buildinfo and the .changes.
made() {
    local folder=$1
    compgen -G "$folder/learn-english_${version}[._]*" || true
    compgen -G "$folder/learn-english-dbgsym_${version}_*" || true
}
made build | xargs -r rm -f
made .. | xargs -r rm -f
dpkg-buildpackage -us -uc "$@"
mkdir -p build
made .. | xargs -r mv -t build
package=$(ls build/learn-english_"$version"_*.deb)

contents=$(mktemp -d)
trap 'rm -rf "$contents"' EXIT
dpkg-deb -x "$package" "$contents"
desktop-file-validate "$contents"/usr/share/applications/*.desktop
appstreamcli validate --no-net "$contents"/usr/share/metainfo/*.metainfo.xml
lintian --pedantic --display-info --fail-on error,warning build/learn-english_"$version"_*.changes \
    2> >(grep -v 'running with root privileges' >&2)
echo "Built and checked $package"
