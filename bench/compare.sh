#!/usr/bin/env bash
# Whole-process timings of the converter beside other programs reading the same files.
# usage: bench/compare.sh DATA_DIR TABLETOOL [ROUNDS]
#   DATA_DIR  the files bench_datagen wrote (table.csv, table.json, document.md)
#   TABLETOOL the converter of a Release build
#   ROUNDS    rounds (default 5). Each round runs every command of a format once, one right
#             after the other, so that they meet the same load on a busy machine; the ratio of
#             the other program's time to the converter's read is taken round by round.
# Prints per command the median and best wall time, the peak memory, and the converter's own
# read and write times (median). Needs /usr/bin/time (package time), python3 and cmark-gfm.
set -u
data=$1
tool=$2
rounds=${3:-5}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

csvReader='import csv, sys
with open(sys.argv[1], newline="", encoding="utf-8") as f:
    rows = [row for row in csv.reader(f)]'
jsonReader='import json, sys
with open(sys.argv[1], encoding="utf-8") as f:
    rows = json.load(f)'
pandasReader='import pandas, sys
pandas.read_csv(sys.argv[1], dtype=str)'

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# run NAME COMMAND...: one timed run; appends "seconds peak-KiB [read-s write-s]" to $out/NAME.
run() {
    local name=$1
    shift
    # A new output file each run: truncating the last run's would be timed as writing.
    rm -f "$out"/output.*
    if ! /usr/bin/time -f "%e %M" -o "$out/time" "$@" > /dev/null 2> "$out/stderr"; then
        echo "$name failed: $(head -c 300 "$out/stderr")" >&2
        return
    fi
    local stats
    stats=$(sed -n 's/^read: \([0-9.]*\) s, write: \([0-9.]*\) s.*/\1 \2/p' "$out/stderr")
    echo "$(cat "$out/time") $stats" >> "$out/$name"
}

report() { # NAME LABEL
    local file=$out/$1
    [ -s "$file" ] || return
    local med best peak
    med=$(cut -d' ' -f1 "$file" | median)
    best=$(cut -d' ' -f1 "$file" | sort -g | head -1)
    peak=$(cut -d' ' -f2 "$file" | sort -g | tail -1)
    printf '%-34s median %6.2f s  best %6.2f s  peak %5d MiB' "$2" "$med" "$best" $((peak / 1024))
    if [ "$(awk '{ print NF }' "$file" | head -1)" -ge 4 ]; then
        printf '   (own figures: read %.3f s, write %.3f s)' "$(cut -d' ' -f3 "$file" | median)" "$(cut -d' ' -f4 "$file" | median)"
    fi
    echo
}

ratio() { # OTHER OURS LABEL: the median over rounds of OTHER's time / OURS's time
    [ -s "$out/$1" ] && [ -s "$out/$2" ] || return
    printf '%-34s %.1fx (median over rounds)\n' "$3" "$(paste -d' ' <(cut -d' ' -f1 "$out/$1") <(cut -d' ' -f1 "$out/$2") | awk '{ print $1 / $2 }' | median)"
}

hasPandas=false
python3 -c 'import pandas' 2> /dev/null && hasPandas=true

echo "load before: $(cut -d' ' -f1-3 /proc/loadavg), $(nproc) cores"
for ((round = 0; round < rounds; round++)); do
    run csvRead "$tool" convert --stats --read-only "$data/table.csv"
    run csvConvert "$tool" convert --stats "$data/table.csv" -o "$out/output.csv"
    run pythonCsv python3 -c "$csvReader" "$data/table.csv"
    $hasPandas && run pandas python3 -c "$pandasReader" "$data/table.csv"
    run jsonRead "$tool" convert --stats --read-only "$data/table.json"
    run jsonConvert "$tool" convert --stats "$data/table.json" -o "$out/output.json"
    run pythonJson python3 -c "$jsonReader" "$data/table.json"
    run mdRead "$tool" convert --stats --read-only "$data/document.md"
    run mdConvert "$tool" convert --stats "$data/document.md" -o "$out/output.md"
    run cmark cmark-gfm -e table "$data/document.md"
done
report csvRead "tabletool read CSV"
report csvConvert "tabletool CSV -> CSV"
report pythonCsv "python3 csv module"
report pandas "pandas read_csv(dtype=str)"
report jsonRead "tabletool read JSON"
report jsonConvert "tabletool JSON -> JSON"
report pythonJson "python3 json.load"
report mdRead "tabletool read Markdown"
report mdConvert "tabletool Markdown -> Markdown"
report cmark "cmark-gfm -e table"
ratio pythonCsv csvRead "CSV: csv module / tabletool"
ratio pandas csvRead "CSV: pandas / tabletool"
ratio pythonJson jsonRead "JSON: json.load / tabletool"
ratio cmark mdRead "Markdown: cmark-gfm / tabletool"
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
