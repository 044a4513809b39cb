#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Builds the Debian package build/learn-english_VERSION_ARCH.deb and checks it: lintian
# (no errors, no warnings), desktop-file-validate on its desktop entry and appstreamcli on
# its AppStream file. Installs what building the program and the package need when it is
# missing; the tests' packages are not needed.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/install-missing.sh
install_missing "${run_packages[@]}" "${package_packages[@]}"

tools/setup.sh build
rm -f build/learn-english_*.deb
# CPack reports on standard error that it works out the dependencies; nothing is wrong.
(cd build && cpack >/dev/null 2> >(grep -v '^CPackDeb: - Generating dependency list$' >&2))
package=$(ls build/learn-english_*.deb)

contents=$(mktemp -d)
trap 'rm -rf "$contents"' EXIT
dpkg-deb -x "$package" "$contents"
desktop-file-validate "$contents"/usr/share/applications/*.desktop
appstreamcli validate --no-net "$contents"/usr/share/metainfo/*.metainfo.xml
lintian --fail-on error,warning "$package" 2> >(grep -v 'running with root privileges' >&2)
echo "Built and checked $package"
