# Journeys of documents of many tables; sourced by journeys.sh.

# A note of 2,000 one-row tables opens at once; Ctrl+Page Up goes from the first table to the
# last, whose cell is copied and then edited, and the save changes that one line alone.
journey_many_tables_open_switch_and_edit_the_last() {
    fresh_user many-tables
    local file="$files/Many.md" before="$work/many-before.md"
    for n in $(seq 2000); do
        printf '## Part %d\n\n| n |\n|---|\n| v%d |\n\n' "$n" "$n"
    done >"$file"
    cp "$file" "$before"
    local window
    open_file_window "$file"
    keys ctrl+Prior
    keys Down Up ctrl+c
    wait_for_clipboard "v2000"
    type_text "last"
    keys Return ctrl+s
    wait_for_text "$file" '| last |'
    local changed
    changed=$(diff "$before" "$file" | grep -c '^[<>]' || true)
    [ "$changed" = 2 ] || fail "the save changed more than the edited line: $(diff "$before" "$file" | head -n 20)"
    keys ctrl+q
    expect_exit 0
}

# A note of 40 one-row tables, v1 to v40, none with a caption yet.
write_forty_tables() {
    for n in $(seq 40); do
        printf '| n |\n|---|\n| v%d |\n\n' "$n"
    done >"$1"
}

# The middle of the tab strip's height, in the window's coordinates (below the menu bar and the
# toolbar).
strip_y=94

# Turns the mouse wheel over the tab strip: a positive count moves the tabs left, as turning
# down does.
turn_wheel_over_strip() {
    local button=5 turns=$2
    if [ "$turns" -lt 0 ]; then
        button=4
        turns=$((-turns))
    fi
    timeout 10 xdotool mousemove --window "$1" 200 "$strip_y" click --repeat "$turns" --delay 50 "$button"
    sleep 0.3
}

# Table > Rename Table, from the keyboard: it is the menu's last item.
choose_rename_table() {
    keys alt+t
    sleep 0.3
    keys Up Return
    sleep 0.3
}

# Waits until the saved note holds the caption right after the table of the one cell, and that
# once.
wait_for_caption_after() {
    local file=$1 cell=$2 caption=$3
    wait_for_text "$file" "[$caption]"
    grep -A1 -Fx "| $cell |" "$file" | grep -qFx "[$caption]" ||
        fail "[$caption] does not follow the table of $cell: $(grep -n -B2 -F "[$caption]" "$file")"
    [ "$(grep -c -F "[$caption]" "$file")" = 1 ] || fail "[$caption] was written more than once"
}

# The wheel moves the selected first tab out of view; Rename Table brings it back before its
# editor opens there, at the strip's left end: a click there lands in the editor, and what is
# typed renames the first table.
journey_rename_table_after_the_wheel_moved_the_selected_tab_away() {
    fresh_user rename-after-wheel
    local file="$files/Forty.md"
    write_forty_tables "$file"
    local window
    open_file_window "$file"
    turn_wheel_over_strip "$window" 15
    choose_rename_table
    type_text "Q"
    timeout 10 xdotool mousemove --window "$window" 40 "$strip_y" click 1
    type_text "R"
    keys Return ctrl+s
    wait_for_caption_after "$file" v1 QR
    keys ctrl+q
    expect_exit 0
}

# In a 700 px window the arrows cut off the eighth tab (x 560 to 639, the arrows from 624); a
# double click on its visible part renames it, not the tab that would slide under the pointer.
journey_double_click_on_a_cut_off_tab_renames_that_tab() {
    fresh_user rename-cut-off
    local file="$files/Forty.md"
    write_forty_tables "$file"
    local window
    open_file_window "$file"
    timeout 10 xdotool windowsize --sync "$window" 700 500
    sleep 0.5
    timeout 10 xdotool mousemove --window "$window" 600 "$strip_y" click --repeat 2 --delay 60 1
    sleep 0.5
    type_text "Q"
    keys Return
    keys ctrl+c
    wait_for_clipboard "v8"
    keys ctrl+s
    wait_for_caption_after "$file" v8 Q
    keys ctrl+q
    expect_exit 0
}

# With the rename editor open, one turn of the wheel moves its tab left and the editor with it;
# further turns move the tab out of view, which ends the rename as a click elsewhere does: what
# was typed is kept, and the next keys go to the grid.
journey_scrolling_the_tabs_while_renaming() {
    fresh_user rename-scroll
    local file="$files/Forty.md"
    write_forty_tables "$file"
    local window
    open_file_window "$file"
    keys ctrl+Next ctrl+Next
    sleep 0.3
    choose_rename_table
    type_text "Q"
    turn_wheel_over_strip "$window" 1
    type_text "R"
    turn_wheel_over_strip "$window" 10
    type_text "S"
    keys Return ctrl+s
    wait_for_caption_after "$file" S QR
    keys ctrl+q
    expect_exit 0
}

# A note of 200 tables of six columns and three rows, each with its caption; cell c of row r of
# table t holds "tTrRcC".
write_two_hundred_captioned_tables() {
    local t r
    for t in $(seq 200); do
        printf '| a | b | c | d | e | f |\n|---|---|---|---|---|---|\n'
        for r in 1 2 3; do
            printf '| t%dr%dc1 | t%dr%dc2 | t%dr%dc3 | t%dr%dc4 | t%dr%dc5 | t%dr%dc6 |\n' \
                "$t" "$r" "$t" "$r" "$t" "$r" "$t" "$r" "$t" "$r" "$t" "$r"
        done
        printf '[Part %d]\n\n' "$t"
    done >"$1"
}

# Keys typed while the program is busy reach it together, as on a loaded machine (here it is
# stopped while they are typed): Ctrl+Page Up goes to the last table, and the keys behind it act
# on that table, not on the one shown before, however late the switch is drawn.
journey_keys_right_after_a_tab_switch_act_on_the_table_switched_to() {
    fresh_user tab-switch-keys
    local file="$files/Parts.md"
    write_two_hundred_captioned_tables "$file"
    local window
    open_file_window "$file"
    keys ctrl+c
    wait_for_clipboard "t1r1c1"
    kill -STOP "$app_pid"
    keys ctrl+Prior ctrl+End End ctrl+c
    kill -CONT "$app_pid"
    wait_for_clipboard "t200r3c6"
    # The next batch goes one table further back, and again the keys act where it went.
    kill -STOP "$app_pid"
    keys ctrl+Prior ctrl+Prior ctrl+End Home ctrl+c
    kill -CONT "$app_pid"
    wait_for_clipboard "t198r3c1"
    keys ctrl+q
    expect_exit 0
}

# Escape, or Return on the title as it stands, ends a rename with the keyboard on the grid: the
# next arrow moves the selection.
journey_a_rename_ends_with_the_keyboard_on_the_grid() {
    fresh_user rename-keyboard
    local file="$files/Parts.md"
    write_two_hundred_captioned_tables "$file"
    local window
    open_file_window "$file"
    choose_rename_table
    type_text "Q"
    keys Escape
    keys Down ctrl+c
    wait_for_clipboard "t1r2c1"
    choose_rename_table
    keys Return
    keys Down ctrl+c
    wait_for_clipboard "t1r3c1"
    keys ctrl+q
    expect_exit 0
}
