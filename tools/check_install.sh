#!/usr/bin/env bash
# `make install` into a temporary DESTDIR puts exactly the program, its help
# file, the desktop entry and its icon, the AppStream metadata, the manual
# page and the package's copyright and changelog in place, and the entry validates.
set -euo pipefail
build=$1
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
DESTDIR=$stage cmake --install "$build" --prefix /usr/local >/dev/null
expected="usr/local/bin/velto
usr/local/share/applications/velto.desktop
usr/local/share/doc/velto/changelog.gz
usr/local/share/doc/velto/copyright
usr/local/share/icons/hicolor/scalable/apps/velto.svg
usr/local/share/man/man1/velto.1.gz
usr/local/share/metainfo/example.velto.Velto.metainfo.xml
usr/local/share/velto/Velto1.hlp"
installed=$(cd "$stage" && find . -type f | sed 's#^\./##' | sort)
if [ "$installed" != "$expected" ]; then
    echo "installed:"; echo "$installed"; echo "expected:"; echo "$expected"
    exit 1
fi
desktop-file-validate "$stage/usr/local/share/applications/velto.desktop"
"$stage/usr/local/bin/velto" --version | grep -q '^Velto '
echo "install tree as expected"
