#!/usr/bin/env bash
# Installs the build into a fresh prefix and checks the desktop integration there: the program,
# a desktop entry that desktop-file-validate accepts and that opens files and coravelle: URLs,
# and the icon it names.
# Usage: install-check.sh CMAKE BUILD_DIR
set -euo pipefail
cmake=$1
build=$2
prefix=$(mktemp -d "${TMPDIR:-/tmp}/coravelle-install.XXXXXX")
trap 'rm -rf "$prefix"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

"$cmake" --install "$build" --prefix "$prefix" >/dev/null
[ -x "$prefix/bin/coravelle" ] || fail "no program in bin"
entry="$prefix/share/applications/coravelle.desktop"
[ -f "$entry" ] || fail "no desktop entry"
desktop-file-validate "$entry" || fail "the desktop entry does not validate"
grep -qx 'Exec=coravelle %U' "$entry" || fail "the entry does not hand over files and URLs"
for type in text/markdown text/csv text/tab-separated-values application/json x-scheme-handler/coravelle; do
    grep -q "^MimeType=.*$type;" "$entry" || fail "the entry does not open $type"
done
icon=$(sed -n 's/^Icon=//p' "$entry")
grep -q '<svg' "$prefix/share/icons/hicolor/scalable/apps/$icon.svg" || fail "no icon $icon"
"$prefix/bin/coravelle" --version >/dev/null || fail "the installed program does not run"
echo "installed and valid"
