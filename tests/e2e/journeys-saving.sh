# Journeys of saving large files; sourced by journeys.sh.
# ctest limit: 420 s (reading and writing the large file may take minutes on a loaded machine)

# True when the program used no processor time for half a second.
program_is_idle() {
    local before after
    before=$(awk '{print $14 + $15}' "/proc/$app_pid/stat") || return 1
    sleep 0.5
    after=$(awk '{print $14 + $15}' "/proc/$app_pid/stat") || return 1
    [ "$before" = "$after" ]
}

# Quitting with an edit in a file too large to write on the main thread: the write runs on a
# worker behind its dialog, and the program ends once the write has ended, the one edit in the
# file and every other line as it was.
journey_quit_during_a_large_save_waits_for_the_write() {
    fresh_user large-save
    # The edit stays unsaved until the quit writes it, however slow the machine.
    hold_autosaves
    python3 -c "import sys
rows = ''.join('%d,%d\n' % (i, 2 * i) for i in range(600000))
open(sys.argv[1], 'w').write('a,b\n' + rows)
open(sys.argv[2], 'w').write('a,b\n7,0\n' + rows[len('0,0\n'):])" "$files/big.csv" "$files/expected.csv"
    start_program "$files/big.csv"
    local window
    window=$(wait_for_window '^big\.csv')
    [ -n "$window" ] || fail "no window for the large file"
    # Keys reach the grid once the read has ended and the rows are shown.
    poll 180 grep -q 'Replace(document' "$work/app.log" || fail "the large file was not read within 180 s"
    # The rows reach the grid in slices after the read; on a busy machine that takes a while, and
    # keys typed before it ends are lost. The program is idle once they are all in.
    poll 120 program_is_idle || fail "the program stayed busy for 120 s after the read"
    focus "$window"
    keys 7 Return
    [ -n "$(wait_for_window '^big\.csv\*')" ] || fail "the edit did not mark the window as edited"
    keys ctrl+q
    expect_exit 0
    cmp -s "$files/big.csv" "$files/expected.csv" ||
        fail "the file after the quit differs from the one edit: $(diff "$files/expected.csv" "$files/big.csv" | head -n 5)"
}
