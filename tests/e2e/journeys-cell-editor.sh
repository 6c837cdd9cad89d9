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
