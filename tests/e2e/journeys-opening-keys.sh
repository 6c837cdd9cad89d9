# Journeys of the keys that open a file, and of keys typed into the window of a file that is still
# being read or into its opening dialog; sourced by journeys.sh. write_large_csv and
# focused_window_titled are the close-waits journeys' helpers.
# ctest limit: 780 s

# Ctrl+O, the file's name typed under the dialog's first filter (Markdown), Return: the CSV file
# opens as the table it holds, not as a Markdown note without a table. Ctrl+End, End and Ctrl+C
# copy its last cell.
journey_ctrl_o_opens_a_file_as_what_it_is_under_any_filter() {
    fresh_user open-dialog
    printf 'item,qty\npens,3\n' >"$files/rows.csv"
    start_program_in_files
    local window dialog opened
    window=$(wait_for_window '^Untitled')
    [ -n "$window" ] || fail "no untitled window"
    focus "$window"
    keys ctrl+o
    dialog=$(wait_for_window '^Open')
    [ -n "$dialog" ] || fail "Ctrl+O showed no Open dialog"
    focus "$dialog"
    type_text "rows.csv"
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

# Under a window manager, which gives a new window the keyboard a moment after it shows (often
# after the opening dialog has shown): the dialog takes the keyboard once its window has it, and
# Space or Return then press its Cancel. The read is given up and the window closes. (A bare X
# server gives the window the keyboard at once, before the dialog shows.) Openbox often gives the
# new dialog the keyboard, then answers the window's own request for it, made as the window
# showed, and gives it back to the window: the dialog asks for it after that request.
journey_space_or_return_on_the_opening_dialog_under_a_window_manager_cancels_the_read() {
    fresh_user opening-dialog-keys
    command -v openbox >/dev/null || fail "openbox is not installed (make test-deps installs it)"
    openbox >"$work/openbox.log" 2>&1 &
    local window_manager=$!
    poll 30 window_manager_runs || fail "openbox did not start: $(cat "$work/openbox.log")"
    write_large_csv "$files/Large.csv" 3000000
    local key
    for key in space Return; do
        start_program "$files/Large.csv"
        [ -n "$(wait_for_window '^Opening')" ] || fail "no opening dialog ($key)"
        poll 30 focused_window_titled '^Opening' ||
            fail "the opening dialog did not take the keyboard ($key): $(timeout 5 xdotool getwindowfocus getwindowname)"
        keys "$key"
        expect_exit 0
    done
    kill "$window_manager"
    wait "$window_manager" || true
}

# Whether a window manager has taken the screen: it names its check window on the root window.
window_manager_runs() {
    timeout 5 /usr/bin/python3 -c 'from Xlib import display
shown = display.Display()
name = shown.screen().root.get_full_property(shown.intern_atom("_NET_SUPPORTING_WM_CHECK"), 0)
raise SystemExit(0 if name else 1)' 2>/dev/null
}
