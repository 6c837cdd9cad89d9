#!/bin/bash
# How long the windows already open stop answering while a running instance opens a note of many
# one-row tables (or any file) that a second start handed to it, as a user's `coravelle note.md`
# does:
#   bench/handover/run.sh PROGRAM [TABLES|FILE] [DISPLAY_NUMBER] [alone]
# Starts PROGRAM on a small note in a fresh Xvfb and private session bus, pings its window from
# its first paint on (WindowPing.c: the window manager's ping, answered from the main thread),
# then starts PROGRAM a second time on a note of TABLES one-row tables (default 100,000, as
# many_tables_bench writes it), or on FILE where the second argument names a file, which hands
# the note over and ends; the pings stop once the note is open (or after five minutes). With
# "alone" the note is opened by the first start instead and its own window is pinged from its
# first paint. Prints the pings' longest answers, how many waited longer than 0.2 s and 1 s, and
# when the note's window showed and its open ended.
set -eu
program=$(realpath "$1") tables=${2:-100000} display=${3:-81} mode=${4:-handover}
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../private-desktop.sh"
start_private_desktop "$display" handover
gcc -O2 -o "$work/windowping" "$here/WindowPing.c" -lX11
note=$work/note.md
if [ -f "$tables" ]; then note=$(realpath "$tables"); fi
[ "$note" != "$work/note.md" ] || python3 - "$note" "$tables" <<'PY'
import sys
path, tables = sys.argv[1], int(sys.argv[2])
with open(path, "w") as out:
    out.write("# Notes\n\n")
    for table in range(1, tables + 1):
        out.write(f"## Section {table}\n\nWhat was seen in round {table}.\n\n")
        out.write("| Name | Count | Share | Note |\n| --- | ---: | ---: | :---: |\n")
        out.write(f"| item 1 | 7 | 1.1 | seen {table} |\n\n")
PY
printf '| a | b |\n| --- | --- |\n| 1 | 2 |\n' >"$work/small.md"
export work mode note
dbus-run-session -- bash -c '
  program=$0
  visible() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1; }
  wait_for_window() { for _ in $(seq 600); do [ -n "$(visible "$1")" ] && return; sleep 0.01; done; }
  if [ "$mode" = alone ]; then
    started=$(date +%s.%N)
    "$program" "$note" >"$work/app.log" 2>&1 &
    app=$!
    wait_for_window "$(basename "$note")"
    shown=$(date +%s.%N)
    "$work/windowping" "$(visible "$(basename "$note")")" 300 >"$work/pings.txt" &
  else
    "$program" "$work/small.md" >"$work/app.log" 2>&1 &
    app=$!
    wait_for_window small.md
    wait_until_opened $app
    "$work/windowping" "$(visible small.md)" 300 >"$work/pings.txt" &
    sleep 0.5
    started=$(date +%s.%N)
    "$program" "$note" >"$work/second.log" 2>&1
    wait_for_window "$(basename "$note")"
    shown=$(date +%s.%N)
  fi
  pinger=$!
  wait_until_opened $app
  opened=$(date +%s.%N)
  sleep 0.5
  kill $pinger; wait $pinger || true
  echo "note window shown after $(echo "$shown - $started" | bc) s, open ended (with up to 0.5 s of watching) after $(echo "$opened - $started" | bc) s"
  grep -E "VmHWM" /proc/$app/status
  kill $app; wait $app || true
' "$program"
python3 - "$work/pings.txt" <<'PY'
import sys
pings = [line.split() for line in open(sys.argv[1]) if line.strip()]
waits = sorted((float(p[1]), float(p[0])) for p in pings)
longest = ", ".join(f"{w:.0f} ms at {t / 1000:.2f} s" for w, t in reversed(waits[-5:]))
print(f"pings {len(waits)}: longest {longest}; over 0.2 s: {sum(w > 200 for w, _ in waits)}, "
      f"over 1 s: {sum(w > 1000 for w, _ in waits)}; median {waits[len(waits) // 2][0]:.2f} ms")
PY
echo "pings: $work/pings.txt, log: $work/app.log"
