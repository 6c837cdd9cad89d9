# Journeys of quitting with several edited documents, and of edits left open while the user
# turns to another table.

# Waits for the question about the unsaved changes of the document named so and focuses it.
wait_for_save_question() {
    # The name stands in curly quotes: one character, or up to three bytes where the search
    # reads bytes.
    question=$(wait_for_window "^Do you want to save the changes made to the document .{1,3}$1.{1,3}\\?")
    [ -n "$question" ] || fail "no question about $1; windows: $(visible_window_names)"
    focus "$question"
}

# Fails when a window titled so (a pattern) is open now.
expect_no_window() {
    no_window_titled "$1" || fail "a window titled $1 is open: $(visible_window_names)"
}

# Makes a new untitled document (File > New) expected to be titled $1, types $2 into its first
# cell and waits for the window to show the edit.
new_edited_untitled() {
    keys ctrl+n
    local made
    # Titled with the document's name, and a star once edited.
    made=$(wait_for_window "^$1\$")
    [ -n "$made" ] || fail "New made no window titled $1"
    focus "$made"
    type_text "$2"
    keys Return
    [ -n "$(wait_for_window "^$1\\*")" ] || fail "the window $1 shows no edit"
}

# A saved file and two untitled documents with an edit each, the second one focused.
open_saved_and_two_edited_untitled() {
    printf 'a,b\n1,2\n' >"$files/Saved.csv"
    start_program_in_files "$files/Saved.csv"
    local saved
    saved=$(wait_for_window '^Saved\.csv')
    [ -n "$saved" ] || fail "no window for the saved file"
    focus "$saved"
    new_edited_untitled 'Untitled' one
    new_edited_untitled 'Untitled 2' two
}

journey_quit_asks_about_each_edited_document_in_turn_then_ends() {
    fresh_user quit-in-turn
    open_saved_and_two_edited_untitled
    keys ctrl+q
    # The documents are asked about in the order they were opened, one question at a time.
    wait_for_save_question 'Untitled'
    expect_no_window '^Do you want to save the changes made to the document .{1,3}Untitled 2'
    # Don't Save is the button after the default Save.
    keys Tab space
    wait_for_save_question 'Untitled 2'
    keys Return
    local dialog
    dialog=$(wait_for_window '^Save As')
    [ -n "$dialog" ] || fail "Save asked for no file name"
    focus "$dialog"
    keys ctrl+a
    type_text "Second.md"
    keys Return
    expect_exit 0
    wait_for_bytes "$files/Second.md" '| two |'
    wait_for_bytes "$files/Saved.csv" 'a,b\n1,2\n'
    [ ! -e "$files/Untitled.md" ] || fail "Don't Save wrote $files/Untitled.md"
}

journey_cancel_on_a_quit_question_keeps_the_program_and_its_windows() {
    fresh_user quit-cancel
    open_saved_and_two_edited_untitled
    keys ctrl+q
    wait_for_save_question 'Untitled'
    keys Escape
    wait_for_no_window '^Do you want to save'
    # The saved file, opened first, had closed without a question; the edited ones stay open,
    # and the program still answers: a second quit asks again.
    [ -n "$(wait_for_window '^Untitled\*')" ] || fail "Cancel closed the first untitled window"
    [ -n "$(wait_for_window '^Untitled 2\*')" ] || fail "Cancel closed the second untitled window"
    expect_no_window '^Saved\.csv'
    kill -0 "$app_pid" 2>/dev/null || fail "the program ended after Cancel"
    focus "$(wait_for_window '^Untitled 2\*')"
    keys ctrl+q
    wait_for_save_question 'Untitled'
    keys Tab space
    wait_for_save_question 'Untitled 2'
    keys Tab space
    expect_exit 0
    wait_for_bytes "$files/Saved.csv" 'a,b\n1,2\n'
}

# A heading and a cell typed into and left for the other table without Return: each lands in
# the table it was typed into, and the other table keeps its bytes.
journey_an_edit_left_for_another_tab_stays_in_its_table() {
    fresh_user edit-left-for-a-tab
    printf '| a | b |\n|---|---|\n| 1 | 2 |\n\n| c |\n|---|\n| 3 |\n' >"$files/Two.md"
    local window
    open_file_window "$files/Two.md"
    # The first cell is selected on opening: Up selects its heading, Right the next one.
    keys Up Right
    type_text "Total"
    keys ctrl+Next
    wait_for_log_lines 'SelectTable' 1
    keys ctrl+s
    wait_for_bytes "$files/Two.md" '| a | Total |\n|---|---|\n| 1 | 2 |\n\n| c |\n|---|\n| 3 |\n'
    # Now in the second table: a cell typed into and left with Ctrl+Page Up.
    keys F2
    type_text "4"
    keys ctrl+Prior
    wait_for_log_lines 'SelectTable' 2
    keys ctrl+s
    wait_for_bytes "$files/Two.md" '| a | Total |\n|---|---|\n| 1 | 2 |\n\n| c |\n|---|\n| 34 |\n'
    keys ctrl+q
    expect_exit 0
}
