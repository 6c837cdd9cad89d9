# Journeys of the keyboard around the menu bar; sourced by journeys.sh.

# Makes the window the active one, as a click on its title does, through the window manager.
activate_window() {
    timeout 30 xdotool windowactivate --sync "$1" || { echo "window '$1' was not activated" >&2; return 1; }
}

# Whether the program's main thread waits for something to do, neither running nor waiting its
# turn for a processor: it has handled every event it was sent.
program_waits() {
    [ "$(awk '{print $3}' "/proc/$app_pid/stat")" = S ]
}

# Another program's window is made active, then the document's window again, once the program
# has seen the other one active. Qt makes a window inactive only once no focus of its own has
# followed for 400 ms: a program that reads the focus leaving and coming back together (busy, or
# stopped a while on a loaded machine) never left the window, and its menu bar stays in its
# keyboard mode, where the keys typed next open menus and carry out their items.
visit_other_window_and_come_back() {
    activate_window "$other"
    poll 60 program_waits || fail "the program did not catch up within 60 s"
    sleep 0.6
    poll 60 program_waits || fail "the program did not catch up within 60 s"
    activate_window "$window"
}

# Alt+V shows the View menu; Escape closes it and leaves the menu bar in its keyboard mode.
view_menu_then_escape() {
    local before
    before=$(program_windows)
    keys alt+v
    poll 30 program_windows_changed_from "$before" || fail "Alt+V showed no menu within 30 s"
    keys Escape
    poll 30 program_windows_are "$before" || fail "Escape did not close the menu within 30 s"
}

# Under a window manager: Alt alone, or Alt+V and Escape, puts the menu bar in its keyboard mode;
# the window is left for another program's and made active again. What is typed then goes into
# the grid, or into the cell editor that was open, as it did before: each of the three rows gets
# its word.
journey_keys_typed_after_the_menu_bar_and_another_window_reach_the_grid() {
    fresh_user menu-bar-keys
    local window_manager
    start_window_manager
    xlogo -geometry 200x200+900+500 &
    local logo=$!
    local other
    other=$(wait_for_window '^xlogo$')
    [ -n "$other" ] || fail "the other program's window did not show"
    printf 'a\n1\n2\n3\n' >"$files/Keys.csv"
    local window
    open_file_window "$files/Keys.csv"
    wait_for_log_lines 'Reading from .*Keys\.csv as' 1
    activate_window "$window"
    # The first cell is selected on opening; Return moves the selection down a row.
    keys alt
    visit_other_window_and_come_back
    type_text "one"
    keys Return
    view_menu_then_escape
    visit_other_window_and_come_back
    type_text "two"
    keys Return
    # The cell editor open with "th".
    type_text "th"
    keys alt
    visit_other_window_and_come_back
    type_text "ree"
    keys Return
    keys ctrl+s
    wait_for_bytes "$files/Keys.csv" 'a\none\ntwo\nthree\n'
    keys ctrl+q
    expect_exit 0
    kill "$logo" "$window_manager"
    wait "$logo" "$window_manager" || true
}
