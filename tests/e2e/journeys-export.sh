# Journeys of the copy format setting and of the export option sheets.

journey_markdown_copy_format_makes_copy_table_write_markdown() {
    fresh_user copy-markdown
    printf 'name,qty\nPens,3\n' >"$files/Stock.csv"
    local window
    open_file_window "$files/Stock.csv"
    choose_markdown_copy_format
    printf 'before' | timeout 10 xclip -i -selection clipboard
    focus "$window"
    # Edit menu: Cut is the first enabled item; Copy, Paste and Paste to Replace Table follow.
    keys alt+e Down Down Down Down Return
    wait_for_clipboard $'| name | qty |\n| ---- | --- |\n| Pens | 3   |'
    [ -z "$(timeout 2 xdotool search --onlyvisible --name '^Markdown Options' 2>/dev/null || true)" ] ||
        fail "Copy Table showed an option sheet"
    keys ctrl+q
    expect_exit 0
}

# As open_file_window, with the program started in the file's folder, where the file dialog
# of an export opens.
open_file_window_in_its_folder() {
    cd "$(dirname "$1")"
    open_file_window "$1"
    cd - >/dev/null
}

# Asks for the copy's place in the file dialog (File > Export..., Ctrl+E) of $window, typing
# its name - the program runs in the document's folder, where the dialog opens - whose
# extension decides the format. Leaves the dialog's id in $export_dialog.
export_to() {
    focus "$window"
    keys ctrl+e
    # Titled for exporting, not for saving.
    export_dialog=$(wait_for_window '^Export')
    [ -n "$export_dialog" ] || fail "no file dialog for the export"
    focus "$export_dialog"
    keys ctrl+a
    type_text "$1"
    keys Return
}

# Answers Yes to the file dialog's question (titled as the dialog) whether to replace the file.
replace_the_file() {
    local question
    question=$(wait_for_window '^Export' "$export_dialog")
    [ -n "$question" ] || fail "no question whether to replace the file"
    focus "$question"
    keys alt+y
}

# Waits for the option sheet titled so and focuses it.
wait_for_sheet() {
    local sheet
    sheet=$(wait_for_window "^$1")
    [ -n "$sheet" ] || fail "no sheet titled $1"
    focus "$sheet"
}

journey_the_export_sheets_cancel_writes_nothing() {
    fresh_user export-cancel
    printf 'name,qty\nPens,3\n' >"$files/Stock.csv"
    printf 'old bytes\n' >"$files/Old.json"
    local window
    open_file_window_in_its_folder "$files/Stock.csv"
    # The sheet comes after the place is chosen; Escape cancels it.
    export_to New.json
    wait_for_sheet 'JSON Options'
    keys Escape
    export_to Old.json
    replace_the_file
    wait_for_sheet 'JSON Options'
    keys Escape
    # The window takes commands again, and neither export wrote anything.
    export_to New.json
    [ ! -e "$files/New.json" ] || fail "a cancelled export wrote $(cat "$files/New.json")"
    wait_for_bytes "$files/Old.json" 'old bytes\n'
    # Confirmed with the default button, as preset: pretty-printed.
    wait_for_sheet 'JSON Options'
    keys Return
    wait_for_bytes "$files/New.json" '[\n  {\n    "name": "Pens",\n    "qty": "3"\n  }\n]\n'
    # The box unticked: compact, over the old file.
    export_to Old.json
    replace_the_file
    wait_for_sheet 'JSON Options'
    # From the confirming button, which has the focus, to the box.
    keys Tab space Return
    wait_for_bytes "$files/Old.json" '[{"name":"Pens","qty":"3"}]\n'
    focus "$window"
    keys ctrl+q
    expect_exit 0
}

journey_the_markdown_export_sheet_keeps_the_tables_pipe_style() {
    fresh_user export-markdown
    printf 'name | qty\n--- | ---\nPens | 3\n' >"$files/Plain.md"
    local window
    open_file_window_in_its_folder "$files/Plain.md"
    export_to Copy.md
    # Preset with the table's style, without outer pipes; confirmed as it is.
    wait_for_sheet 'Markdown Options'
    keys Return
    wait_for_bytes "$files/Copy.md" 'name | qty\n---- | ---\nPens | 3  \n'
    focus "$window"
    keys ctrl+q
    expect_exit 0
}
