# Journeys of versions of a file that a window never showed: saved by another window on the same
# file, or left broken by another program so that the reload failed. None is written over without
# a question; sourced by journeys.sh.

# Two windows, one.md and sales.md; sales.md is saved as one.md, replacing it. The window of
# one.md shows the table just saved, and an edit there goes over that table, not its old one.
journey_a_save_as_over_another_windows_file_reaches_that_window() {
    fresh_user two-windows
    # The edit stays unsaved until the quit writes it, however slow the machine.
    hold_autosaves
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
# afterwards is not written over that version unasked: the autosave asks, and so does a quit;
# Escape on the question stops the quit and writes nothing; "Ignore File Changes" writes.
# The autosave's question comes 5 s after the edit and blocks the window, where a Ctrl+Q would be
# lost: the user waits for it and quits from it, which has the keyboard. No autosave is due after
# it, so the quits that follow are asked their own questions, whenever they come.
journey_a_failed_reload_leaves_the_change_on_disk_asked_about() {
    fresh_user failed-reload
    printf '[{"a": "1"}]\n' >"$files/Data.json"
    local window
    open_file_window "$files/Data.json"
    wait_for_log_lines 'Reading from .*Data\.json as' 1
    printf '[{"a": ' >"$files/Data.json"
    dismiss_alert 'Data\.json.{1,3} couldn.{1,3}t be reloaded'
    focus "$window"
    type_text "mine"
    keys Return
    [ -n "$(wait_for_window '^Data\.json\*')" ] || fail "the edit did not mark the window as edited"
    # (wait_for_sheet, of the export's journeys, waits for the question and focuses it.)
    wait_for_sheet 'Reload changed file'
    keys ctrl+q
    keys Escape
    expect_the_quit_stopped "Escape on the autosave's question"
    focus "$window"
    keys ctrl+q
    wait_for_sheet 'Reload changed file'
    keys Escape
    expect_the_quit_stopped "Escape on the quit's question"
    focus "$window"
    keys ctrl+q
    wait_for_sheet 'Reload changed file'
    keys Return
    expect_exit 0
    wait_for_text "$files/Data.json" mine
}

# The question is gone, and the window stays edited with nothing written over the file.
expect_the_quit_stopped() {
    wait_for_no_window 'Reload changed file'
    [ -n "$(wait_for_window '^Data\.json\*')" ] || fail "the window did not stay after $1: $(visible_window_names)"
    program_ended && fail "$1 did not stop the quit"
    wait_for_bytes "$files/Data.json" '[{"a": '
}
