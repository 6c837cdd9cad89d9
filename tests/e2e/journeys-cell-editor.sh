# Journeys of an open cell editor; sourced by journeys.sh.

# A typed number that does not read stays in its editor when the file is saved: the save writes
# the cell's old number, and the mended text is stored and saved as usual.
journey_an_unreadable_number_stays_in_its_editor_through_a_save() {
    fresh_user unreadable-number
    printf '[{"n":77,"s":"a"}]' >"$files/Typed.json"
    open_file_window "$files/Typed.json"
    type_text "1-"
    keys ctrl+s
    sleep 0.5
    wait_for_bytes "$files/Typed.json" '[{"n":77,"s":"a"}]'
    keys BackSpace Return ctrl+s
    wait_for_bytes "$files/Typed.json" '[{"n":1,"s":"a"}]'
    keys ctrl+q
    expect_exit 0
}

# A spreadsheet cell pasted into the open editor of a number cell gives its number: the line
# end after it is dropped.
journey_a_spreadsheet_cell_pasted_into_an_open_number_editor() {
    fresh_user editor-paste
    printf '[{"n":77,"s":"a"}]' >"$files/Pasted.json"
    open_file_window "$files/Pasted.json"
    clipboard_from_elsewhere '88\n'
    focus "$window"
    keys F2 ctrl+a ctrl+v Return ctrl+s
    wait_for_bytes "$files/Pasted.json" '[{"n":88,"s":"a"}]'
    keys ctrl+q
    expect_exit 0
}

# Right at the end of the edited text and Left at its start keep the edit and move on, as Tab and
# Shift+Tab do; inside the text they move the caret. A number that does not read stays in its
# editor at Right, as it does at Tab.
journey_right_at_the_end_and_left_at_the_start_move_to_the_next_cell() {
    fresh_user arrows-at-the-ends
    printf '[{"n":77,"s":"a","t":"c"}]' >"$files/Arrows.json"
    open_file_window "$files/Arrows.json"
    type_text "1-"
    keys Right
    # Still in the editor, which Ctrl+W does not close either: the window stays and asks nothing.
    keys ctrl+w
    sleep 0.5
    [ -n "$(wait_for_window '^Arrows\.json')" ] || fail "Ctrl+W closed the window with the editor open"
    no_window_titled '^Do you want to save' || fail "Ctrl+W asked about saving a window that stays"
    # The mended number goes in at the next Right, which moves on to s.
    keys BackSpace Right
    # Inside the text Left and Right move the caret: "a" becomes "a2x".
    keys F2
    type_text "x"
    keys Left
    type_text "2"
    keys Right Right
    # Now on t: Left inside the text, then Left at its start goes back to s.
    type_text "q"
    keys Left Left F2
    type_text "9"
    keys Return ctrl+s
    wait_for_bytes "$files/Arrows.json" '[{"n":1,"s":"a2x9","t":"q"}]'
    keys ctrl+q
    expect_exit 0
}
