#!/bin/bash
# The resident memory of the program as a user runs it: under X11 (a fresh Xvfb and private
# session bus), FILE opened from the command line, then Ctrl+End to its last cell.
#   [LATER=SECONDS] bench/memory/run.sh PROGRAM FILE [DISPLAY_NUMBER] [heaptrack]
# Prints VmRSS and VmHWM after the open and after the last cell is shown, the resident memory by
# kind (anonymous, file-backed) and the largest resident mappings; with LATER, VmRSS and VmHWM
# again that many seconds later. With "heaptrack" the program runs under heaptrack and the
# profile's path is printed (heaptrack_print shows it).
set -eu
program=$1 file=$2 display=${3:-79} tool=${4:-}
source "$(cd "$(dirname "$0")" && pwd)/../private-desktop.sh"
start_private_desktop "$display" memory
export work tool LATER
dbus-run-session -- bash -c '
  if [ "$tool" = heaptrack ]; then
    heaptrack -o "$work/heaptrack" "$0" "$1" >"$work/app.log" 2>&1 &
  else
    "$0" "$1" >"$work/app.log" 2>&1 &
  fi
  name=$(basename "$1")
  app=
  for _ in $(seq 600); do
    app=$(pgrep -n -f "^$0 " || true)
    [ -n "$app" ] && xdotool search --onlyvisible --name "$name" >/dev/null 2>&1 && break
    sleep 0.1
  done
  wait_until_opened $app
  window=$(xdotool search --onlyvisible --name "$name" | head -n1)
  xdotool windowfocus --sync "$window"
  grep -E "VmRSS|VmHWM" /proc/$app/status | sed "s/^/after the open: /"
  xdotool key --window "$window" ctrl+End
  last=0
  for _ in $(seq 60); do
    sleep 0.5
    rss=$(awk "/VmRSS/ {print \$2}" /proc/$app/status)
    [ "$rss" = "$last" ] && break
    last=$rss
  done
  grep -E "VmRSS|VmHWM" /proc/$app/status | sed "s/^/at the last cell: /"
  grep -E "^(Rss|Anonymous|Pss_Anon|Pss_File|Pss_Shmem)" /proc/$app/smaps_rollup | sed "s/^/  /"
  echo "largest resident mappings (kB):"
  awk "/^[0-9a-f]+-[0-9a-f]+ / {name = (NF >= 6 ? \$6 : \"[anonymous]\")} /^Rss:/ {rss[name] += \$2} END {for (n in rss) print rss[n], n}" \
    /proc/$app/smaps | sort -rn | head -n 15 | sed "s/^/  /"
  if [ -n "${LATER:-}" ]; then
    sleep "$LATER"
    grep -E "VmRSS|VmHWM" /proc/$app/status | sed "s/^/$LATER s later: /"
  fi
  kill $app; wait || true
' "$program" "$file"
[ "$tool" = heaptrack ] && ls "$work"/heaptrack* || true
