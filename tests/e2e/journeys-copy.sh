# Journeys of whole-table copies on the desktop clipboard; sourced by journeys.sh.

# Copy Table writes tab-separated text under both clipboard types, and the clipboard still
# serves it once the window it was copied in has closed.
journey_copy_table_outlives_its_window() {
    fresh_user copy-table
    printf 'name,qty\nPens,3\nInk,\n' >"$files/First.csv"
    printf 'a\n1\n' >"$files/Second.csv"
    start_program "$files/First.csv" "$files/Second.csv"
    local first second
    first=$(wait_for_window '^First\.csv')
    second=$(wait_for_window '^Second\.csv')
    [ -n "$first" ] && [ -n "$second" ] || fail "no window for each file"
    focus "$first"
    # Edit menu: Cut is the first enabled item; Copy, Paste and Paste to Replace Table follow.
    keys alt+e Down Down Down Down Return
    local expected=$'name\tqty\nPens\t3\nInk\t'
    wait_for_clipboard "$expected"
    [ "$(timeout 10 xclip -o -selection clipboard -t text/tab-separated-values)" = "$expected" ] ||
        fail "no tab-separated values on the clipboard"
    keys ctrl+w
    wait_for_no_window '^First\.csv'
    wait_for_clipboard "$expected"
    focus "$second"
    keys ctrl+q
    expect_exit 0
}
