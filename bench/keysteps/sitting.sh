#!/bin/bash
# Times arrow key + Ctrl+C in several programs with both harnesses, in one sitting:
#   bench/keysteps/sitting.sh FILE ROUNDS STEPS PAUSE_MS FIRST_DISPLAY 'NAME COMMAND...' ...
# Starts every program's COMMAND with FILE last, each in an X server (FIRST_DISPLAY, then the next
# numbers) and on a session bus of its own, waits until each has shown a window named after FILE
# and gone idle (its open is over), then runs ROUNDS rounds: in each, every program in turn gets
# STEPS steps PAUSE_MS apart of KeyStep.c (waits for the clipboard's new owner, then asks once)
# and of clipboard_poll.py (asks at once and again until the answer is the next row's id), the
# order of the two harnesses swapped from round to round. Prints one line per run with
# /proc/loadavg before it; every run's steps stay in the folder named at the end. FILE is
# comma-separated and its first column holds distinct texts (the rows' ids). Needs Xvfb,
# xdotool, python3-xlib, libx11-dev, libxtst-dev and libxfixes-dev.
set -eu
file=$1 rounds=$2 steps=$3 pause=$4 display=$5
shift 5
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d /tmp/keysteps-sitting.XXXX)
gcc -O2 -o "$work/keystep" "$here/KeyStep.c" -lX11 -lXtst -lXfixes
# Enough of the first column for every step of every round, read as CSV (fields hold line breaks).
/usr/bin/python3 - "$file" $((2 * rounds * steps + 100)) >"$work/ids.txt" <<'PY'
import csv, itertools, sys
for row in itertools.islice(csv.reader(open(sys.argv[1], encoding="utf-8", newline="")), int(sys.argv[2])):
    print(row[0])
PY

names=() displays=() apps=() servers=()
stop_all() {
    local pid
    for pid in "${apps[@]}"; do kill -- "-$pid" 2>/dev/null || true; done
    for pid in "${servers[@]}"; do kill "$pid" 2>/dev/null || true; done
}
trap stop_all EXIT

# Processor time (clock ticks) of a process and its descendants, threads counted once.
tree_ticks() {
    local total=0 pid
    for pid in $(pstree -p -T "$1" | grep -o '([0-9]*)' | tr -d '()'); do
        total=$((total + $(awk '{print $14 + $15}' "/proc/$pid/stat" 2>/dev/null || echo 0)))
    done
    echo "$total"
}

# Returns once a window named after FILE is shown on the display and the program has used under
# 5 % of a processor for three measures of a second or more in a row.
wait_until_idle() {
    local app=$1 quiet=0 last now start end
    for _ in $(seq 18000); do
        DISPLAY=$2 xdotool search --onlyvisible --name "$(basename "$file")" >/dev/null 2>&1 && break
        sleep 0.2
    done
    last=$(tree_ticks "$app") start=$(date +%s%N)
    while [ $quiet -lt 3 ]; do
        sleep 1
        now=$(tree_ticks "$app") end=$(date +%s%N)
        if [ $(((now - last) * 10000000 * 20)) -lt $((end - start)) ]; then quiet=$((quiet + 1)); else quiet=0; fi
        last=$now start=$end
    done
}

for program in "$@"; do
    read -r name command <<<"$program"
    index=${#names[@]}
    number=$((display + index))
    mkdir -p "$work/$name/home" "$work/$name/config" "$work/$name/runtime"
    chmod 700 "$work/$name/runtime"
    Xvfb ":$number" -screen 0 1280x800x24 -nolisten tcp >"$work/$name/xvfb.log" 2>&1 &
    servers+=($!)
    for _ in $(seq 600); do DISPLAY=":$number" xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
    HOME=$work/$name/home XDG_CONFIG_HOME=$work/$name/config XDG_RUNTIME_DIR=$work/$name/runtime \
        DISPLAY=":$number" setsid dbus-run-session -- bash -c "$command \"\$0\"" "$file" >"$work/$name/app.log" 2>&1 &
    apps+=($!)
    names+=("$name")
    displays+=(":$number")
done
for index in "${!names[@]}"; do
    wait_until_idle "${apps[$index]}" "${displays[$index]}"
    echo "${names[$index]}: opened, $(date +%T)"
done

run_c() {
    local out=$work/$1-c-$2.txt
    echo -n "$1 round $2 C harness, load $(cut -d' ' -f1-3 /proc/loadavg): "
    "$work/keystep" "$steps" "$pause" Down >"$out" 2>"$out.errors" || true
    /usr/bin/python3 - "$out" "$out.errors" <<'PY'
import statistics, sys
times = sorted(float(line.split()[0]) for line in open(sys.argv[1]) if line.strip())
failed = sum(1 for line in open(sys.argv[2]) if line.startswith("no "))
n = len(times)
print(f"steps {n}: median {statistics.median(times):.2f} ms, p90 {times[min(n - 1, int(0.9 * n))]:.2f}, "
      f"max {times[-1]:.2f}; steps refused or without an owner change: {failed}")
PY
}
run_python() {
    echo -n "$1 round $2 Python harness, load $(cut -d' ' -f1-3 /proc/loadavg): "
    "$here/clipboard_poll.py" "$work/ids.txt" --steps "$steps" --pause "$(awk "BEGIN {print $pause / 1000}")" \
        --out "$work/$1-python-$2.txt" 2>"$work/$1-python-$2.errors" || echo "failed: $(tail -n1 "$work/$1-python-$2.errors")"
}
for round in $(seq "$rounds"); do
    for index in "${!names[@]}"; do
        export DISPLAY=${displays[$index]}
        name=${names[$index]}
        xdotool windowfocus --sync "$(xdotool search --onlyvisible --name "$(basename "$file")" | head -n1)"
        sleep 0.5
        if [ $((round % 2)) = 1 ]; then
            run_python "$name" "$round"; sleep 0.5; run_c "$name" "$round"
        else
            run_c "$name" "$round"; sleep 0.5; run_python "$name" "$round"
        fi
    done
done
echo "load at the end $(cut -d' ' -f1-3 /proc/loadavg); steps in $work"
