#!/bin/bash
# Times arrow key + Ctrl+C in the real program under Xvfb, as a user's keys arrive:
#   bench/keysteps/run.sh PROGRAM FILE [STEPS] [PAUSE_MS] [DISPLAY_NUMBER]
# Starts PROGRAM on FILE in a fresh Xvfb and private session bus, waits for the open to end,
# then sends Down and Ctrl+C through XTest STEPS times, PAUSE_MS apart; each step is timed
# from the keys to the clipboard's new owner and its text read back (KeyStep.c, which needs
# libx11-dev, libxtst-dev and libxfixes-dev). Prints median, tail and the resident memory of
# the program after the open and after the steps (VmRSS, VmHWM).
set -eu
program=$1 file=$2 steps=${3:-300} pause=${4:-40} display=${5:-77}
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../private-desktop.sh"
start_private_desktop "$display" keysteps
gcc -O2 -o "$work/keystep" "$here/KeyStep.c" -lX11 -lXtst -lXfixes
export work steps pause
dbus-run-session -- bash -c '
  "$0" "$1" >"$work/app.log" 2>&1 &
  app=$!
  name=$(basename "$1")
  for _ in $(seq 600); do xdotool search --onlyvisible --name "$name" >/dev/null 2>&1 && break; sleep 0.1; done
  wait_until_opened $app
  xdotool windowfocus --sync "$(xdotool search --onlyvisible --name "$name" | head -n1)"
  grep -E "VmRSS|VmHWM" /proc/$app/status | sed "s/^/after the open: /"
  "$work/keystep" "$steps" "$pause" Down >"$work/steps.txt"
  grep -E "VmRSS|VmHWM" /proc/$app/status | sed "s/^/after the steps: /"
  kill $app; wait $app || true
' "$program" "$file"
python3 - "$work/steps.txt" <<'PY'
import statistics, sys
times = sorted(float(line.split()[0]) for line in open(sys.argv[1]) if line.strip())
n = len(times)
at = lambda share: times[min(n - 1, int(share * n))]
print(f"steps {n}: median {statistics.median(times):.2f} ms, p90 {at(0.9):.2f}, p99 {at(0.99):.2f}, "
      f"max {times[-1]:.2f}; 40 ms and more: {sum(t >= 40 for t in times)}; 55-65 ms: {sum(55 <= t <= 65 for t in times)}")
PY
echo "steps: $work/steps.txt"
