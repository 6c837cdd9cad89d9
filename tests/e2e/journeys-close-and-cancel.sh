# Journeys of what a window does with a close or an Escape asked for while it is busy - a file
# read or written on a worker, a tab's title being typed - whatever way the request comes.
# Sourced by journeys.sh; write_large_csv, open_large_csv and start_program_with_reads_held are
# the close-waits journeys' helpers, strip_y and wait_for_caption_after the many-tables journeys'.
# ctest limit: 600 s

# A save in place of a file with a second name (a hard link) keeps a record of itself until it
# has ended, in the records folder.
save_record_or_progress_shows() {
    [ -n "$(ls -A "$XDG_STATE_HOME/coravelle/saves" 2>/dev/null)" ] || ! no_window_titled '^Saving'
}

# The window system's close request, sent the moment the save shows that it is under way: the
# window closes once the file is written, the edit in it.
journey_the_window_systems_close_during_a_save_closes_once_saved() {
    fresh_user close-request-during-save
    write_large_csv "$files/Large.csv" 1000000
    ln "$files/Large.csv" "$files/Linked.csv"
    local window
    open_large_csv
    focus "$window"
    type_text "edited"
    keys ctrl+s
    poll 60 save_record_or_progress_shows || fail "the save did not start within a minute"
    ask_window_system_to_close "$window"
    expect_exit 0
    [ "$(head -n 2 "$files/Linked.csv")" = $'n,text\nedited,row 0 of a long table' ] ||
        fail "the save did not end well: $(head -n 2 "$files/Linked.csv")"
}

# Escape typed while the opening dialog shows, the dialog not clicked: the read is cancelled, as
# the dialog's Cancel does, and the window closes. Typed where the keyboard is once the dialog
# shows (the dialog takes it if its window had it when it showed), and again with the keyboard
# put back on the document's window. The read is held until given up: however quick the build,
# the Escape comes while the file is still being opened, not to a window that has opened it.
journey_escape_while_a_file_opens_cancels_the_read() {
    fresh_user escape-during-read
    write_large_csv "$files/Large.csv" 200000
    cp "$files/Large.csv" "$work/large-before.csv"
    local where window
    for where in "where the keyboard is" "on the window"; do
        start_program_with_reads_held "$files/Large.csv"
        window=$(wait_for_window '^Large\.csv')
        [ -n "$window" ] || fail "no window for the file ($where)"
        [ -n "$(wait_for_window '^Opening')" ] || fail "no opening dialog ($where)"
        poll 60 focused_window_titled '^Opening\|^Large\.csv' || fail "neither window has the keyboard ($where)"
        [ "$where" = "on the window" ] && focus "$window"
        keys Escape
        expect_exit 0
    done
    cmp -s "$files/Large.csv" "$work/large-before.csv" || fail "the file changed"
}

# A tab's title typed and not yet confirmed when the window is closed (Ctrl+W), or the program
# quit (Ctrl+Q): the note is saved with the new caption.
journey_a_tab_title_being_typed_is_saved_by_close_and_by_quit() {
    fresh_user rename-then-close
    local file="$files/Two.md"
    printf '| a |\n|---|\n| 1 |\n\n| b |\n|---|\n| 2 |\n' >"$file"
    local window
    open_file_window "$file"
    timeout 10 xdotool mousemove --window "$window" 40 "$strip_y" click --repeat 2 --delay 60 1
    sleep 0.5
    type_text "Omega"
    keys ctrl+w
    expect_exit 0
    wait_for_caption_after "$file" 1 Omega
    # The second table's title, from the menu this time, and Quit.
    open_file_window "$file"
    keys ctrl+Next
    choose_rename_table
    type_text "Psi"
    keys ctrl+q
    expect_exit 0
    wait_for_caption_after "$file" 2 Psi
    wait_for_caption_after "$file" 1 Omega
}
