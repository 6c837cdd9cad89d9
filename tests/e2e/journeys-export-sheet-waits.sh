# Journeys of a quit or a window's close asked for while an export's option sheet is up, and of
# the keyboard once a question over the sheet is answered. Sourced by journeys.sh.

json_of_pens='[\n  {\n    "name": "Pens",\n    "qty": "3"\n  }\n]\n'

journey_quit_waits_for_the_export_sheet_brought_forward() {
    fresh_user quit-export-sheet
    printf 'name,qty\nPens,3\n' >"$files/Stock.csv"
    printf 'a\n1\n' >"$files/Other.csv"
    # In the files' folder, where the export's file dialog opens.
    cd "$files"
    start_program "$files/Stock.csv" "$files/Other.csv"
    cd - >/dev/null
    local window other
    window=$(wait_for_window '^Stock\.csv')
    other=$(wait_for_window '^Other\.csv')
    [ -n "$window" ] && [ -n "$other" ] || fail "no window for each file"
    export_to Out.json
    wait_for_sheet 'JSON Options'
    # Quit from the other window: the documents close in the order they were opened, and the
    # quit waits for the sheet, brought forward.
    focus "$other"
    keys ctrl+q
    poll 30 focused_window_titled '^JSON Options' || fail "the sheet was not brought forward"
    sleep 1
    [ "$(windows_titled '^Stock\.csv')" = 1 ] || fail "the quit closed the window under the sheet"
    [ "$(windows_titled '^JSON Options')" = 1 ] || fail "the quit closed the sheet"
    [ ! -e "$files/Out.json" ] || fail "written before the sheet was answered"
    # Ctrl+Q again, from the other window: the sheet comes forward again.
    focus "$other"
    keys ctrl+q
    poll 30 focused_window_titled '^JSON Options' || fail "a second quit left the sheet behind"
    # Cancel in the sheet stops the quit: nothing written, both windows stay.
    keys Escape
    wait_for_no_window '^JSON Options'
    sleep 1
    program_ended && fail "Cancel in the sheet did not stop the quit"
    [ "$(windows_titled '^Stock\.csv')" = 1 ] && [ "$(windows_titled '^Other\.csv')" = 1 ] ||
        fail "a window closed after Cancel"
    [ ! -e "$files/Out.json" ] || fail "a cancelled export wrote $(cat "$files/Out.json")"
    # Again, confirming this time: the table is written and the quit goes on.
    export_to Out.json
    wait_for_sheet 'JSON Options'
    focus "$other"
    keys ctrl+q
    poll 30 focused_window_titled '^JSON Options' || fail "the sheet was not brought forward"
    keys Return
    expect_exit 0
    wait_for_bytes "$files/Out.json" "$json_of_pens"
    wait_for_bytes "$files/Stock.csv" 'name,qty\nPens,3\n'
}

journey_the_close_button_waits_for_the_export_sheet() {
    fresh_user close-export-sheet
    printf 'name,qty\nPens,3\n' >"$files/Stock.csv"
    local window
    open_file_window_in_its_folder "$files/Stock.csv"
    export_to Out.json
    wait_for_sheet 'JSON Options'
    ask_window_system_to_close "$window"
    sleep 1
    [ "$(windows_titled '^Stock\.csv')" = 1 ] || fail "the close did not wait for the sheet"
    poll 30 focused_window_titled '^JSON Options' || fail "the sheet does not hold the keyboard"
    # Cancel in the sheet drops the close.
    keys Escape
    wait_for_no_window '^JSON Options'
    sleep 1
    [ "$(windows_titled '^Stock\.csv')" = 1 ] || fail "the close was carried out after Cancel"
    [ ! -e "$files/Out.json" ] || fail "a cancelled export wrote $(cat "$files/Out.json")"
    # Confirmed: the table is written and the close goes on; the program ends with its last window.
    export_to Out.json
    wait_for_sheet 'JSON Options'
    ask_window_system_to_close "$window"
    poll 30 focused_window_titled '^JSON Options' || fail "the sheet does not hold the keyboard"
    keys Return
    expect_exit 0
    wait_for_bytes "$files/Out.json" "$json_of_pens"
}

journey_after_an_alert_over_the_export_sheet_the_keys_go_to_the_sheet() {
    fresh_user alert-over-sheet
    printf 'name,qty\nPens,3\n' >"$files/Stock.csv"
    cd "$files"
    start_program_bound_by_permissions "$files/Stock.csv"
    cd - >/dev/null
    local window
    window=$(wait_for_window '^Stock\.csv')
    [ -n "$window" ] || fail "no window titled after the file"
    wait_for_log_lines 'Reading from .*Stock\.csv as' 1
    export_to Out.json
    wait_for_sheet 'JSON Options'
    # The file changes and cannot be read: the alert comes up over the sheet.
    chmod 000 "$files/Stock.csv"
    touch "$files/Stock.csv"
    wait_for_sheet 'The file .{1,3}Stock\.csv.{1,3} couldn.{1,3}t be reloaded'
    keys Return
    wait_for_no_window 'couldn'
    poll 30 focused_window_titled '^JSON Options' || fail "the keyboard did not return to the sheet"
    keys Return
    wait_for_bytes "$files/Out.json" "$json_of_pens"
    focus "$window"
    keys ctrl+q
    expect_exit 0
}
