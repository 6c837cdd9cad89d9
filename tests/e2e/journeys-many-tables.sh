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
