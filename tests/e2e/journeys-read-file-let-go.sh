# Journeys of the file a document was read from once a save has replaced it; sourced by journeys.sh.

# True when the program holds no deleted file open that was at the path given.
lets_go_of() {
    ! ls -l "/proc/$app_pid/fd" 2>/dev/null | grep -qF -- "$1 (deleted)"
}

# A save replaces the file: the program lets the old one go, and undoing past the save and saving
# again writes the file as it was read, every byte.
journey_a_save_lets_the_replaced_file_go() {
    fresh_user let-go
    # The edit stays unsaved until Ctrl+S, however slow the machine.
    hold_autosaves
    printf 'id, name\n1, Ann\n2, "Bo"\n' >"$files/people.csv"
    start_program "$files/people.csv"
    local window
    window=$(wait_for_window '^people\.csv')
    [ -n "$window" ] || fail "no window for the file"
    wait_for_log_lines 'Reading from .*people\.csv as' 1
    focus "$window"
    keys 9 Return
    [ -n "$(wait_for_window '^people\.csv\*')" ] || fail "the edit did not mark the window as edited"
    keys ctrl+s
    wait_for_bytes "$files/people.csv" 'id, name\n9,Ann\n2, "Bo"\n'
    poll 30 lets_go_of "$files/people.csv" ||
        fail "the replaced file is still open: $(ls -l "/proc/$app_pid/fd" | grep -F deleted)"
    keys ctrl+z ctrl+s
    wait_for_bytes "$files/people.csv" 'id, name\n1, Ann\n2, "Bo"\n'
    keys ctrl+q
    expect_exit 0
}
