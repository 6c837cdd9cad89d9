# Journeys of versions of a file that a window never showed: saved by another window on the same
# file, or left broken by another program so that the reload failed. None is written over without
# a question; sourced by journeys.sh.

# Two windows, one.md and sales.md; sales.md is saved as one.md, replacing it. The window of
# one.md shows the table just saved, and an edit there goes over that table, not its old one.
journey_a_save_as_over_another_windows_file_reaches_that_window() {
    fresh_user two-windows
    printf '| a |\n|---|\n| one |\n| 1 |\n' >"$files/one.md"
    printf '| a |\n|---|\n| sales |\n| 2 |\n' >"$files/sales.md"
    start_program "$files/one.md" "$files/sales.md"
    local first window
    first=$(wait_for_window '^one\.md')
    window=$(wait_for_window '^sales\.md')
    [ -n "$first" ] && [ -n "$window" ] || fail "no window for each file"
    wait_for_log_lines 'Reading from .*sales\.md as' 1
    open_save_dialog ctrl+shift+s
    enter_name one
    answer_replace_question alt+y
    wait_for_text "$files/one.md" sales
    # The first cell of the window of one.md, copied, is the one just saved.
    focus "$first"
    keys ctrl+c
    wait_for_clipboard sales
    type_text "mine"
    keys Return
    [ -n "$(wait_for_window '^one\.md\*')" ] || fail "the edit did not mark the window as edited"
    focus "$first"
    keys ctrl+q
    expect_exit 0
    wait_for_text "$files/one.md" mine
    grep -qF '| 2' "$files/one.md" || fail "the old table was written back: $(cat "$files/one.md")"
}

# Another program leaves the open file half written: the reload fails and says so. The edit made
# afterwards is not written over that version unasked: Escape on the question stops the quit and
# writes nothing; "Ignore File Changes" writes.
journey_a_failed_reload_leaves_the_change_on_disk_asked_about() {
    fresh_user failed-reload
    printf '[{"a": "1"}]\n' >"$files/Data.json"
    local window question
    open_file_window "$files/Data.json"
    wait_for_log_lines 'Reading from .*Data\.json as' 1
    printf '[{"a": ' >"$files/Data.json"
    dismiss_alert 'Data\.json.{1,3} couldn.{1,3}t be reloaded'
    focus "$window"
    type_text "mine"
    keys Return
    [ -n "$(wait_for_window '^Data\.json\*')" ] || fail "the edit did not mark the window as edited"
    focus "$window"
    keys ctrl+q
    question=$(wait_for_window 'Reload changed file')
    [ -n "$question" ] || fail "the quit did not ask about the file on disk: $(visible_window_names)"
    focus "$question"
    keys Escape
    wait_for_no_window 'Reload changed file'
    [ -n "$(wait_for_window '^Data\.json\*')" ] || fail "the window did not stay: $(visible_window_names)"
    program_ended && fail "Escape did not stop the quit"
    wait_for_bytes "$files/Data.json" '[{"a": '
    focus "$window"
    keys ctrl+q
    question=$(wait_for_window 'Reload changed file')
    [ -n "$question" ] || fail "the second quit did not ask: $(visible_window_names)"
    focus "$question"
    keys Return
    expect_exit 0
    wait_for_text "$files/Data.json" mine
}
