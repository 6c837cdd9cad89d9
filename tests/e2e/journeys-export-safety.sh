# Journeys of where Export and Save As write: never over the document's own file, never over
# another file without asking - also when the name is completed with an extension - and the
# plain alerts of files that cannot be opened.

# The file dialog of Save As or of Export, titled for each.
file_dialog_title='^(Save As|Export)'

# Presses the keys of a save command (ctrl+e, ctrl+shift+s) in $window and focuses the file
# dialog that comes, leaving its id in $file_dialog.
open_save_dialog() {
    focus "$window"
    keys "$1"
    file_dialog=$(wait_for_window "$file_dialog_title")
    [ -n "$file_dialog" ] || fail "no file dialog after $1"
    focus "$file_dialog"
}

# Replaces the name in the focused file dialog and presses Return.
enter_name() {
    keys ctrl+a
    type_text "$1"
    keys Return
}

# Answers the file dialog's question whether to replace a file - a window titled as the dialog -
# with the keys given (alt+y, alt+n), and waits for the question to go: until it has, the dialog
# under it takes no key.
answer_replace_question() {
    local question
    question=$(wait_for_window "$file_dialog_title" "$file_dialog")
    [ -n "$question" ] || fail "no question whether to replace the file"
    focus "$question"
    keys "$1"
    wait_for_window_gone "$question"
}

# Waits for the alert titled so, focuses it and presses Return (its default button, OK).
dismiss_alert() {
    local alert
    alert=$(wait_for_window "$1")
    [ -n "$alert" ] || fail "no alert titled $1; windows: $(visible_window_names)"
    focus "$alert"
    keys Return
    wait_for_no_window "$1"
}

notes_md='# Plan\n\n| Item |\n|------|\n| Pens |\n\nBetween the tables.\n\n| Cost |\n|------|\n| 3    |\n'

journey_export_never_writes_over_the_documents_own_file() {
    fresh_user export-own
    printf "$notes_md" >"$files/notes.md"
    ln -s notes.md "$files/link.md"
    local window
    open_file_window "$files/notes.md"
    # Ctrl+E, Return, Return: the suggested name is a copy beside the file, which gets the
    # selected table alone.
    open_save_dialog ctrl+e
    keys Return
    local sheet
    sheet=$(wait_for_window '^Markdown Options')
    [ -n "$sheet" ] || fail "no Markdown sheet; windows: $(visible_window_names)"
    focus "$sheet"
    keys Return
    wait_for_bytes "$files/notes copy.md" '| Item |\n| ---- |\n| Pens |\n'
    wait_for_bytes "$files/notes.md" "$notes_md"
    # The document's own name, bare or through a link: the replace question answered Yes, the
    # export still writes nothing and says why.
    local name
    for name in notes link.md; do
        open_save_dialog ctrl+e
        enter_name "$name"
        answer_replace_question alt+y
        dismiss_alert "^The table wasn’t exported to “${name%.md}\\.md”\\."
        [ -z "$(timeout 2 xdotool search --onlyvisible --name '^Markdown Options' 2>/dev/null || true)" ] ||
            fail "a sheet came for an export over the document's own file"
        wait_for_bytes "$files/notes.md" "$notes_md"
    done
    [ -L "$files/link.md" ] || fail "the link was replaced"
    [ "$(ls "$files" | tr '\n' '|')" = "link.md|notes copy.md|notes.md|" ] || fail "files: $(ls "$files")"
    focus "$window"
    keys ctrl+q
    expect_exit 0
    wait_for_bytes "$files/notes.md" "$notes_md"
}

# A name free when it was chosen, taken by another program while the option sheet is up: the
# export confirmed on the sheet leaves their file as it is, and says it was not written. Written
# into the name (HTML) or renamed onto it (Markdown).
journey_an_export_leaves_a_file_put_under_its_name_while_its_sheet_is_up() {
    fresh_user export-name-taken
    printf 'a,b\n1,2\n' >"$files/t.csv"
    local window
    open_file_window "$files/t.csv"
    local name sheet_title sheet
    for name in out.html exp.md; do
        [ "$name" = out.html ] && sheet_title='^HTML Options' || sheet_title='^Markdown Options'
        open_save_dialog ctrl+e
        enter_name "$name"
        sheet=$(wait_for_window "$sheet_title")
        [ -n "$sheet" ] || fail "no sheet for $name; windows: $(visible_window_names)"
        if [ "$name" = out.html ]; then
            printf 'theirs\n' >"$files/$name"
        else
            printf 'theirs\n' >"$files/.$name.theirs"
            mv "$files/.$name.theirs" "$files/$name"
        fi
        focus "$sheet"
        keys Return
        dismiss_alert "^The table wasn’t exported to “${name//./\\.}”\\."
        wait_for_bytes "$files/$name" 'theirs\n'
    done
    wait_for_bytes "$files/t.csv" 'a,b\n1,2\n'
    focus "$window"
    keys ctrl+q
    expect_exit 0
}

journey_a_name_completed_with_an_extension_asks_before_replacing() {
    fresh_user completed-name
    printf '| Item |\n|------|\n| Pens |\n' >"$files/sales.md"
    printf 'keep me\n' >"$files/one.md"
    local window
    open_file_window "$files/sales.md"
    # Typed without the extension, in Save As and in Export: asked about one.md, and No keeps it
    # and the dialog.
    local command
    for command in ctrl+shift+s ctrl+e; do
        open_save_dialog "$command"
        enter_name one
        answer_replace_question alt+n
        local still
        still=$(wait_for_window "$file_dialog_title")
        [ "$still" = "$file_dialog" ] || fail "No did not leave the dialog open after $command: $(visible_window_names)"
        focus "$file_dialog"
        keys Escape
        wait_for_no_window "$file_dialog_title"
        wait_for_bytes "$files/one.md" 'keep me\n'
    done
    [ -n "$(wait_for_window '^sales\.md')" ] || fail "the document is no longer sales.md: $(visible_window_names)"
    # Yes replaces it, and the window is that file's now.
    open_save_dialog ctrl+shift+s
    enter_name one
    answer_replace_question alt+y
    wait_for_bytes "$files/one.md" '| Item |\n|------|\n| Pens |\n'
    [ -n "$(wait_for_window '^one\.md')" ] || fail "the window is not titled one.md: $(visible_window_names)"
    focus "$window"
    keys ctrl+q
    expect_exit 0
}

journey_a_tsv_saved_under_a_bare_name_stays_tab_separated() {
    fresh_user tsv-bare-name
    printf 'name\tqty\nPens\t3\n' >"$files/stock.tsv"
    local window
    open_file_window "$files/stock.tsv"
    open_save_dialog ctrl+shift+s
    enter_name copy
    wait_for_bytes "$files/copy.tsv" 'name\tqty\nPens\t3\n'
    [ ! -e "$files/copy.csv" ] || fail "written as copy.csv"
    [ -n "$(wait_for_window '^copy\.tsv')" ] || fail "the window is not titled copy.tsv: $(visible_window_names)"
    focus "$window"
    keys ctrl+q
    expect_exit 0
}

journey_a_missing_file_is_told_in_a_plain_alert() {
    fresh_user missing-file
    start_program "$files/missing.md"
    dismiss_alert '^The file “missing\.md” couldn’t be opened\.'
    # The alert was the only window: the program ends, and nothing was reported.
    expect_exit 0
    [ ! -s "$opened" ] || fail "a report was composed: $(cat "$opened")"
}

journey_a_burst_of_starts_with_missing_files_shares_one_alert() {
    fresh_user burst
    printf '| a |\n|---|\n| 1 |\n' >"$files/Open.md"
    local window
    open_file_window "$files/Open.md"
    local pids=() start
    for start in $(seq 30); do
        timeout 120 "$program" "$files/missing$start.md" >>"$work/second.log" 2>&1 &
        pids+=("$!")
    done
    local pid
    for pid in "${pids[@]}"; do
        wait "$pid" || fail "a later start failed: $(cat "$work/second.log")"
    done
    # The starts of a burst are told together: on a busy machine they may come slower than the
    # alert waits for them, and the late ones then share the next alert - never one each.
    local told=0 alerts=0 alert title
    while [ "$told" -lt 30 ]; do
        alert=$(wait_for_window 'couldn’t be opened\.')
        [ -n "$alert" ] || fail "$told of 30 files told; windows: $(visible_window_names)"
        title=$(xdotool getwindowname "$alert")
        [[ "$title" =~ ^([0-9]+)\ files\ couldn ]] && told=$((told + BASH_REMATCH[1])) || told=$((told + 1))
        alerts=$((alerts + 1))
        focus "$alert"
        keys Return
        wait_for_no_window "^${title%% — *}"
    done
    [ "$told" = 30 ] || fail "$told files told, not 30"
    [ "$alerts" -le 3 ] || fail "$alerts alerts for one burst"
    focus "$window"
    keys ctrl+q
    expect_exit 0
}
