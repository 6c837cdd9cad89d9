# Journeys of the grid's keys and header clicks; sourced by journeys.sh.

# Clicks (twice for a double click) at a point of the window: x, y inside it.
click_at() {
    timeout 10 xdotool mousemove --window "$1" "$2" "$3" click --repeat "${4:-1}" --delay 80 1
    sleep 0.3
}

# The middle of the header row of a window of the first size without tabs: below the toolbar.
heading_row_y=88

# Tab and Shift+Tab move between the cells of the shown table: the keyboard never leaves the grid
# for the tab bar, so the arrow after them moves the selection, not to the other table.
journey_tab_through_a_document_with_two_tables() {
    fresh_user tab-keys
    printf '| a | b | c |\n|---|---|---|\n| 1 | 2 | 3 |\n\nBetween the tables.\n\n| d | e |\n|---|---|\n| 4 | 5 |\n' >"$files/Two.md"
    local window
    open_file_window "$files/Two.md"
    keys Tab shift+Tab Tab Tab Right Left
    type_text "9"
    keys Return ctrl+s
    wait_for_text "$files/Two.md" '9 |'
    grep -q '| 1 *| 2 *| 9 *|' "$files/Two.md" && grep -q '^| 4 | 5 |$' "$files/Two.md" &&
        ! grep -q '3' "$files/Two.md" || fail "the edit went elsewhere: $(cat "$files/Two.md")"
    keys ctrl+q
    expect_exit 0
}

# Return moves the selection down and Shift+Return up; the temporary row Return passed is not saved.
journey_return_moves_down() {
    fresh_user return-key
    printf 'name,qty\nPens,3\nInk,4\n' >"$files/Return.csv"
    local window
    open_file_window "$files/Return.csv"
    keys Return Return shift+Return
    type_text "Oats"
    keys Return ctrl+s
    wait_for_bytes "$files/Return.csv" 'name,qty\nPens,3\nOats,4\n'
    keys ctrl+q
    expect_exit 0
}

# A click on a heading selects it, so Copy copies the heading; a double click edits it.
journey_click_a_heading_then_copy_it() {
    fresh_user heading-click
    printf 'name,qty\nPens,3\n' >"$files/Click.csv"
    local window
    open_file_window "$files/Click.csv"
    keys Down
    click_at "$window" 10 "$heading_row_y"
    keys ctrl+c
    wait_for_clipboard "name"
    click_at "$window" 10 "$heading_row_y" 2
    keys ctrl+a
    type_text "Item"
    keys Return ctrl+s
    wait_for_bytes "$files/Click.csv" 'Item,qty\nPens,3\n'
    keys ctrl+q
    expect_exit 0
}

# Tab past the last column selects a cell beyond the table; a block pasted there grows the table.
journey_paste_a_block_beyond_the_table_grows_it() {
    fresh_user paste-beyond
    printf 'a,b\n1,2\n' >"$files/Grow.csv"
    local window
    open_file_window "$files/Grow.csv"
    printf 'x\ty\nz\tw' | timeout 10 xclip -i -selection clipboard
    keys Tab Tab ctrl+v ctrl+s
    wait_for_bytes "$files/Grow.csv" 'a,b,,\n1,2,x,y\n,,z,w\n'
    keys ctrl+z ctrl+s
    wait_for_bytes "$files/Grow.csv" 'a,b\n1,2\n'
    keys ctrl+q
    expect_exit 0
}
