# Journeys of the keyboard around the menu bar; sourced by journeys.sh.

# Makes the window the active one, as a click on its title does, through the window manager.
activate_window() {
    timeout 30 xdotool windowactivate --sync "$1" || { echo "window '$1' was not activated" >&2; return 1; }
}

# Another program's window is made active, then the document's window again.
visit_other_window_and_come_back() {
    activate_window "$other"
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
