# Journeys of copying and pasting cells and of inserting and removing rows and columns; sourced
# by journeys.sh.

journey_navigate_and_copy_a_cell() {
    fresh_user copy
    printf 'name,qty\nPens,3\nInk,4\n' >"$files/Copy.csv"
    local window
    open_file_window "$files/Copy.csv"
    select_from_first_cell 1 1
    keys ctrl+c
    wait_for_clipboard "4"
    # Page Down scrolls without moving the selection.
    keys Next Left ctrl+c
    wait_for_clipboard "Ink"
    keys ctrl+q
    expect_exit 0
}

journey_paste_a_block_and_undo_it_in_one_step() {
    fresh_user paste
    printf 'a,b,c\n1,2,3\n4,5,6\n' >"$files/Paste.csv"
    local window
    open_file_window "$files/Paste.csv"
    printf 'x\ty\nz\tw' | timeout 10 xclip -i -selection clipboard
    select_from_first_cell 1 0
    keys ctrl+v ctrl+s
    wait_for_bytes "$files/Paste.csv" 'a,b,c\n1,x,y\n4,z,w\n'
    sleep 0.5
    keys ctrl+z ctrl+s
    wait_for_bytes "$files/Paste.csv" 'a,b,c\n1,2,3\n4,5,6\n'
    keys ctrl+q
    expect_exit 0
}

journey_insert_and_remove_rows_and_columns() {
    fresh_user rows
    printf 'a,b\n1,2\n3,4\n' >"$files/Rows.csv"
    local window
    open_file_window "$files/Rows.csv"
    # The toolbar: a row below the selected first row, a column at the end.
    click_toolbar "$window" 375
    click_toolbar "$window" 200
    keys ctrl+s
    wait_for_bytes "$files/Rows.csv" 'a,b,\n1,2,\n,,\n3,4,\n'
    # Remove Row removes the new row, which the insertion selected.
    click_toolbar "$window" 490
    keys ctrl+s
    wait_for_bytes "$files/Rows.csv" 'a,b,\n1,2,\n3,4,\n'
    # The cell menu (Cut, Copy, Paste, Add Row Above, Add Row Below, Add Column Before,
    # Add Column After, Remove Row, Remove Column, ...): remove the first column, then add a
    # row above the first.
    pick_from_cell_menu 9
    keys ctrl+s
    wait_for_bytes "$files/Rows.csv" 'b,\n2,\n4,\n'
    pick_from_cell_menu 4
    keys ctrl+s
    wait_for_bytes "$files/Rows.csv" 'b,\n,\n2,\n4,\n'
    keys ctrl+q
    expect_exit 0
}
