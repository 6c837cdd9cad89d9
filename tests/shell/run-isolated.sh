#!/usr/bin/env bash
# Runs a command with a HOME and XDG folders of its own, removed afterwards, so that tests
# never read or write the user's settings and logs.
set -euo pipefail
root=$(mktemp -d "${TMPDIR:-/tmp}/coravelle-test.XXXXXX")
trap 'rm -rf "$root"' EXIT
mkdir -p "$root/home" "$root/config" "$root/state" "$root/data" "$root/cache" "$root/runtime"
chmod 0700 "$root/runtime"
export HOME="$root/home" XDG_CONFIG_HOME="$root/config" XDG_STATE_HOME="$root/state" \
       XDG_DATA_HOME="$root/data" XDG_CACHE_HOME="$root/cache" XDG_RUNTIME_DIR="$root/runtime"
unset DBUS_SESSION_BUS_ADDRESS
"$@"
