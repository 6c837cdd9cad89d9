#!/bin/bash
# Kills the writer with SIGKILL at a random moment of each of N saves of a large CSV, on each of
# its two paths (a new file replacing the old; a hard-linked file rewritten in place), and counts
# what the next open finds: the old file, the new one, one restored from the copy, or one lost.
#   writer-kill-trials.sh <writer-kill-driver> [trials] [rows]
set -u
driver=$1
trials=${2:-40}
rows=${3:-1000000}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The old version, hard-linked for the path that writes in place; then the writer started on the
# new version, once it has made it and is about to write.
start_writer() {
    rm -rf "$work"/*
    "$driver" make "$work/table.csv" "$rows"
    [ "$path_kind" = in-place ] && ln "$work/table.csv" "$work/linked.csv"
    coproc WRITER { exec "$driver" write "$work/table.csv" "$rows" "$work/records"; }
    writer_pid=$WRITER_PID
    read -r -u "${WRITER[0]}" started
}

for path_kind in replacing in-place; do
    declare -A counts=([old]=0 [new]=0 [restored]=0 [lost]=0)
    # How long one save takes once its contents are made, to spread the kills over it.
    start_writer
    start=$(date +%s%N)
    wait "$writer_pid"
    duration_ms=$(( ($(date +%s%N) - start) / 1000000 ))
    for ((trial = 1; trial <= trials; trial++)); do
        start_writer
        sleep "$(awk -v d="$duration_ms" -v r="$RANDOM" 'BEGIN { printf "%.3f", d * (r / 32768) / 1000 }')"
        kill -9 "$writer_pid" 2> /dev/null
        wait "$writer_pid" 2> /dev/null
        outcome=$("$driver" check "$work/table.csv" "$rows" "$work/records")
        counts[$outcome]=$(( ${counts[$outcome]:-0} + 1 ))
        leftovers=$(find "$work" -mindepth 1 -maxdepth 1 ! -name table.csv ! -name linked.csv ! -name records | wc -l)
        [ "$leftovers" -ne 0 ] && echo "trial $trial left files beside the table: $(ls -a "$work")"
    done
    echo "$path_kind ($duration_ms ms a save, $trials kills): old ${counts[old]}, new ${counts[new]}, restored ${counts[restored]}, lost ${counts[lost]}"
    unset counts
done
