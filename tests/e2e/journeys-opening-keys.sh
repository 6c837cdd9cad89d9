# Journeys of the keys that open a file, and of keys typed into the window of a file that is still
# being read; sourced by journeys.sh.
# ctest limit: 540 s

# Ctrl+O, the file's path typed under the dialog's first filter (Markdown), Return: the CSV file
# opens as the table it holds, not as a Markdown note without a table. Ctrl+End, End and Ctrl+C
# copy its last cell.
journey_ctrl_o_opens_a_file_as_what_it_is_under_any_filter() {
    fresh_user open-dialog
    printf 'item,qty\npens,3\n' >"$files/rows.csv"
    start_program
    local window dialog opened
    window=$(wait_for_window '^Untitled')
    [ -n "$window" ] || fail "no untitled window"
    focus "$window"
    keys ctrl+o
    dialog=$(wait_for_window '^Open')
    [ -n "$dialog" ] || fail "Ctrl+O showed no Open dialog"
    focus "$dialog"
    type_text "$files/rows.csv"
    keys Return
    opened=$(wait_for_window '^rows\.csv')
    [ -n "$opened" ] || fail "the file chosen opened no window"
    focus "$opened"
    keys ctrl+End End ctrl+c
    wait_for_clipboard "3"
    keys ctrl+q
    expect_exit 0
}

# A file long enough that its window shows well before its grid is ready (seconds in the
# sanitized build): keys typed the moment the window shows are carried out, in order, once the
# grid shows the file. Ctrl+End, End and Ctrl+C copy the last cell. A quick build may finish the
# read before the keys come; what the user sees is the same either way, and so is what the journey
# checks (HeldInputTests and BackgroundReadingTests hold the keys of a read that is still going).
journey_keys_typed_while_a_file_opens_are_carried_out() {
    fresh_user opening-keys
    awk 'BEGIN { print "id,name"; for (n = 1; n <= 300000; n++) print n ",row " n }' >"$files/Long.csv"
    start_program "$files/Long.csv"
    local window
    window=$(wait_for_window '^Long\.csv')
    [ -n "$window" ] || fail "no window for the file"
    keys ctrl+End End ctrl+c
    # None of the keys was thrown away, and they acted in the order typed, on the whole file; a
    # busy machine may take most of a minute over the read.
    wait_for_clipboard "row 300000" 90
    keys ctrl+q
    expect_exit 0
}
