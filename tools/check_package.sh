#!/usr/bin/env bash
# The Debian package `make package` built holds the program, its help, the
# desktop entry, icon, AppStream metadata and manual page; declares the
# libraries it links; lintian finds no error in it; and its AppStream
# metadata validates.
# Usage: tools/check_package.sh PACKAGE.deb VERSION
set -euo pipefail
deb=$1
version=$2
failed=0
fail() { echo "$deb: $*"; failed=1; }

files=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $6 }' | sort)
expected="./usr/bin/velto
./usr/share/applications/velto.desktop
./usr/share/doc/velto/changelog.gz
./usr/share/doc/velto/copyright
./usr/share/icons/hicolor/scalable/apps/velto.svg
./usr/share/man/man1/velto.1.gz
./usr/share/metainfo/example.velto.Velto.metainfo.xml
./usr/share/velto/Velto1.hlp"
[ "$files" = "$expected" ] || fail "holds"$'\n'"$files"$'\n'"expected"$'\n'"$expected"

[ "$(dpkg-deb -f "$deb" Package)" = velto ] || fail "is not named velto"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "has version $(dpkg-deb -f "$deb" Version), not $version"
[ -n "$(dpkg-deb -f "$deb" Maintainer)" ] || fail "names no maintainer"
[ "$(dpkg-deb -f "$deb" Description | wc -l)" -gt 1 ] || fail "has no long description"
depends=$(dpkg-deb -f "$deb" Depends)
for library in libqt6widgets6 librtmidi6 libjack-jackd2-0 libsqlite3-0 libstdc++6; do
    grep -q "$library" <<<"$depends" || fail "does not depend on $library: $depends"
done

lintian --fail-on error "$deb" || fail "lintian reports errors"

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
dpkg-deb -x "$deb" "$stage"
appstreamcli validate --no-net "$stage"/usr/share/metainfo/*.metainfo.xml || fail "AppStream metadata does not validate"
desktop-file-validate "$stage/usr/share/applications/velto.desktop" || fail "desktop entry does not validate"

[ "$failed" = 0 ] && echo "$deb: contents, dependencies, lintian and AppStream as expected"
exit "$failed"
