# Journeys of editing cells and saving the edits; sourced by journeys.sh.

journey_edit_and_save_keeps_the_other_bytes() {
    fresh_user save
    # Fields after ", " as registries write them: the rows the edit leaves keep their spaces.
    printf 'name, qty\r\nPens, 3\r\nInk, 4\r\n' >"$files/Stock.csv"
    start_program "$files/Stock.csv"
    local window
    window=$(wait_for_window '^Stock\.csv')
    [ -n "$window" ] || fail "no window titled after the file"
    focus "$window"
    # The first cell is selected on opening: typing edits it, Return commits the edit.
    type_text "Pins"
    keys Return ctrl+s
    wait_for_bytes "$files/Stock.csv" 'name, qty\r\nPins,3\r\nInk, 4\r\n'
    keys ctrl+q
    expect_exit 0
}

journey_three_tables_show_three_tabs() {
    fresh_user tabs
    printf '# Stock\n\n| a |\n|---|\n| 1 |\n\n| b |\n|---|\n| 2 |\n\n| c |\n|---|\n| 3 |\n' >"$files/Three.md"
    start_program "$files/Three.md"
    local window
    window=$(wait_for_window '^Three\.md')
    [ -n "$window" ] || fail "no window titled after the file"
    focus "$window"
    # The second tab's table gets the edit: its tab is one Ctrl+Page Down away.
    keys ctrl+Next
    sleep 0.5
    keys F2
    type_text "0"
    # Saving while the cell is being edited saves the edited value.
    keys ctrl+s
    wait_for_text "$files/Three.md" '| 20'
    grep -q '^| 1 |$' "$files/Three.md" && grep -q '^| 3 |$' "$files/Three.md" ||
        fail "the other tables changed: $(cat "$files/Three.md")"
    keys ctrl+q
    expect_exit 0
}

journey_edit_undo_redo_then_save_writes_the_typed_value() {
    fresh_user undo
    printf 'name,qty,price\nPens,3,1.5\nInk,4,2.5\n' >"$files/Undo.csv"
    start_program "$files/Undo.csv"
    local window
    window=$(wait_for_window '^Undo\.csv')
    [ -n "$window" ] || fail "no window titled after the file"
    focus "$window"
    select_from_first_cell 1 1
    keys minus 1 2
    keys Return
    keys ctrl+z
    keys ctrl+shift+z
    keys ctrl+s
    wait_for_bytes "$files/Undo.csv" 'name,qty,price\nPens,3,1.5\nInk,-12,2.5\n'
    # Escape leaves no trace: nothing more to save, the file stays as it is.
    keys Up
    type_text "99"
    keys Escape ctrl+s
    sleep 0.5
    wait_for_bytes "$files/Undo.csv" 'name,qty,price\nPens,3,1.5\nInk,-12,2.5\n'
    keys ctrl+q
    expect_exit 0
}

journey_rename_a_heading() {
    fresh_user heading
    printf 'name,qty\nPens,3\n' >"$files/Heading.csv"
    local window
    open_file_window "$files/Heading.csv"
    # Up from the first row selects the heading; typing edits it.
    keys Up
    type_text "Item"
    keys Return ctrl+s
    wait_for_bytes "$files/Heading.csv" 'Item,qty\nPens,3\n'
    # Return moved down to the first row; Escape leaves the next heading as it was.
    keys Up Right
    type_text "zz"
    keys Escape ctrl+s
    sleep 0.5
    wait_for_bytes "$files/Heading.csv" 'Item,qty\nPens,3\n'
    keys ctrl+q
    expect_exit 0
}

# A fence typed into the first cell of a table without a leading pipe is saved with a backslash
# in front, which keeps that row and the rows after it in the table: the file has the one changed
# line, and opened again the cell holds the fence and the last row is still a row of the table.
journey_a_fence_typed_into_a_first_cell_stays_in_its_table() {
    fresh_user fence
    printf 'a | b\n--- | ---\nx | y\nz | w\n' >"$files/Fence.md"
    local window
    open_file_window "$files/Fence.md"
    type_text '```'
    keys Return ctrl+s
    wait_for_bytes "$files/Fence.md" 'a | b\n--- | ---\n\\``` | y\nz | w\n'
    keys ctrl+q
    expect_exit 0
    open_file_window "$files/Fence.md"
    keys ctrl+c
    wait_for_clipboard '```'
    select_from_first_cell 1 1
    keys ctrl+c
    wait_for_clipboard "w"
    keys ctrl+q
    expect_exit 0
}
