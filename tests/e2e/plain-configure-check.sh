#!/usr/bin/env bash
# Configures the sources as anyone building the program would, with nothing asked for, and checks
# that what it builds, and so what `cmake --install` installs, holds none of the program's
# test-only hooks: none of its files is compiled with them.
# Usage: plain-configure-check.sh CMAKE SOURCE_DIR
set -euo pipefail
cmake=$1
source=$2
build=$(mktemp -d "${TMPDIR:-/tmp}/coravelle-plain.XXXXXX")
trap 'rm -rf "$build"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

"$cmake" -S "$source" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >"$build/configure.log" 2>&1 \
    || { cat "$build/configure.log" >&2; fail "the plain configure failed"; }
grep -qx 'CORAVELLE_TEST_HOOKS:BOOL=OFF' "$build/CMakeCache.txt" || fail "a plain configure turns the test hooks on"
if grep -q -- '-DCORAVELLE_TEST_HOOKS' "$build/build.ninja"; then
    fail "a plain configure compiles a file with the test hooks"
fi
echo "a plain configure builds no test hooks"
