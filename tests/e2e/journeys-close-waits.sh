# Journeys of a quit or a close asked for while a window is busy - a question or a dialog up, a
# long save or read - which wait for it and then go on; and of a file whose permissions change
# behind the program's back. Sourced by journeys.sh.
# ctest limit: 1020 s

# (wait_for_sheet, of the export's journeys, waits for any window titled so and focuses it.)

# Comma-separated text of a million cells and some ten megabytes: read and saved on workers,
# behind their progress dialogs.
write_large_csv() {
    python3 -c 'import sys
with open(sys.argv[1], "w") as out:
    out.write("n,text\n")
    for row in range(int(sys.argv[2])):
        out.write("%d,row %d of a long table\n" % (row, row))' "$1" "$2"
}

# Starts the program with every read of a file on a worker (a file of some megabytes or more)
# held at its start until let_reads_go, or until it is given up: however quick the build and the
# machine, the read is under way and its opening dialog shows while the journey looks.
start_program_with_reads_held() {
    : >"$work/reads-held"
    CORAVELLE_HOLD_READS="$work/reads-held" start_program "$@"
}

let_reads_go() {
    rm -f "$work/reads-held"
}

# Starts the program on Large.csv (write_large_csv) and waits until the file shows in its window,
# which it leaves in $window: the read is held until the opening dialog has shown, so that the
# dialog's going means the file is read, and keys typed next go to the grid.
open_large_csv() {
    start_program_with_reads_held "$files/Large.csv"
    window=$(wait_for_window '^Large\.csv')
    [ -n "$window" ] || fail "no window for the file"
    [ -n "$(wait_for_window '^Opening')" ] || fail "no opening dialog"
    let_reads_go
    poll 60 no_window_titled '^Opening' || fail "the file did not open within a minute"
}

focused_window_titled() {
    timeout 5 xdotool getwindowfocus getwindowname 2>/dev/null | grep -q -- "$1"
}

# How many windows titled like the pattern are shown.
windows_titled() {
    timeout 5 xdotool search --onlyvisible --name "$1" 2>/dev/null | wc -l
}

# First.csv and Second.csv open, each in its window ($first and $second), the program started in
# their folder.
open_first_and_second() {
    printf 'a\n1\n' >"$files/First.csv"
    printf 'b\n2\n' >"$files/Second.csv"
    start_program_in_files "$files/First.csv" "$files/Second.csv"
    first=$(wait_for_window '^First\.csv')
    second=$(wait_for_window '^Second\.csv')
    [ -n "$first" ] && [ -n "$second" ] || fail "no window for each file"
    wait_for_log_lines 'Reading from .*Second\.csv as' 1
}

# The two open; First.csv edited, its autosave held, and changed elsewhere: the program asks,
# and the question has the keyboard.
edit_first_of_two_changed_elsewhere() {
    hold_autosaves
    open_first_and_second
    focus "$first"
    type_text "mine"
    keys Return
    [ -n "$(wait_for_window '^First\.csv\*')" ] || fail "the edit did not mark the window as edited"
    printf 'a\ntheirs\n' >"$files/First.csv.new"
    mv "$files/First.csv.new" "$files/First.csv"
    wait_for_sheet 'Reload changed file'
}

# First.csv's window closes with its edit saved over the change elsewhere, the program and its
# other window staying; Ctrl+Q there ends the program.
first_closed_with_its_edit_then_second_quits() {
    wait_for_no_window '^First\.csv'
    wait_for_bytes "$files/First.csv" 'a\nmine\n'
    program_ended && fail "the close ended the program"
    focus "$(wait_for_window '^Second\.csv')"
    keys ctrl+q
    expect_exit 0
}

journey_quit_waits_for_the_reload_question_of_the_first_window() {
    fresh_user quit-reload-question
    local first second
    edit_first_of_two_changed_elsewhere
    # Quit from the other window: the documents close in the order they were opened, and the
    # quit waits for the answer, the question brought forward.
    focus "$second"
    keys ctrl+q
    poll 30 focused_window_titled 'Reload changed file' || fail "the question was not brought forward"
    sleep 1
    program_ended && fail "the quit did not wait for the question"
    [ "$(windows_titled 'Reload changed file')" = 1 ] || fail "the question is not up once"
    # Ignore File Changes, the default: the edit is saved over the change, and the quit goes on.
    wait_for_sheet 'Reload changed file'
    keys Return
    expect_exit 0
    wait_for_bytes "$files/First.csv" 'a\nmine\n'
}

# Ctrl+W typed into the question about a file another program changed, which has the keyboard:
# the window closes once it is answered, as any close does (the edit saved after Ignore File
# Changes); the program and its other window stay.
journey_ctrl_w_typed_into_the_reload_question_closes_the_window_once_answered() {
    fresh_user close-key-in-reload-question
    local first second
    edit_first_of_two_changed_elsewhere
    keys ctrl+w
    sleep 1
    [ "$(windows_titled 'Reload changed file')" = 1 ] || fail "the question is not up once"
    [ -n "$(wait_for_window '^First\.csv\*')" ] || fail "the window closed before the answer"
    # Ignore File Changes, the default.
    wait_for_sheet 'Reload changed file'
    keys Return
    first_closed_with_its_edit_then_second_quits
}

# Ctrl+W typed into the Open dialog of one of two windows: the dialog keeps the keyboard, the
# name typed next goes into it, the file named opens, and then the window the dialog was on
# closes. Nothing typed reaches the other window's document.
journey_ctrl_w_typed_into_the_open_dialog_opens_the_file_and_then_closes_the_window() {
    fresh_user close-key-in-open-dialog
    local first second
    printf '| x |\n|---|\n| 3 |\n' >"$files/three.md"
    open_first_and_second
    cp "$files/Second.csv" "$files/Second.before"
    focus "$first"
    keys ctrl+o
    wait_for_sheet 'Open'
    keys ctrl+w
    sleep 1
    [ "$(windows_titled '^Open')" = 1 ] || fail "the Open dialog is not up once"
    [ -n "$(wait_for_window '^First\.csv')" ] || fail "the window closed before the dialog was answered"
    poll 30 focused_window_titled '^Open' || fail "the Open dialog lost the keyboard"
    type_text "three.md"
    keys Return
    [ -n "$(wait_for_window '^three\.md')" ] || fail "the file named in the dialog did not open"
    wait_for_no_window '^First\.csv'
    program_ended && fail "the close ended the program"
    # The quit saves whatever was typed into a document.
    focus "$(wait_for_window '^Second\.csv')"
    keys ctrl+q
    expect_exit 0
    cmp -s "$files/Second.csv" "$files/Second.before" || fail "the other document changed: $(cat "$files/Second.csv")"
}

# Under a window manager, which gives the keyboard to a window whose dialog has just closed: the
# question about the changed file comes up over the Open dialog of the edited window. Ctrl+W
# typed into the question keeps the keyboard there; Return answers it and hands the keyboard back
# to the Open dialog, where Escape gives the close up. Both dialogs go and the window stays; then
# Ctrl+W and Return in a second Open dialog close it once the file named there has opened.
journey_a_question_over_the_open_dialog_hands_the_keyboard_back_to_it() {
    fresh_user question-over-open-dialog
    local window_manager
    start_window_manager
    local first second
    printf '| x |\n|---|\n| 3 |\n' >"$files/three.md"
    # The edit is still unsaved once the Open dialog has shown, however long that took.
    hold_autosaves
    open_first_and_second
    focus "$first"
    type_text "mine"
    keys Return
    [ -n "$(wait_for_window '^First\.csv\*')" ] || fail "the edit did not mark the window as edited"
    keys ctrl+o
    wait_for_sheet 'Open'
    printf 'a\ntheirs\n' >"$files/First.csv.new"
    mv "$files/First.csv.new" "$files/First.csv"
    poll 30 focused_window_titled 'Reload changed file' || fail "the question did not take the keyboard"
    keys ctrl+w
    sleep 1
    poll 30 focused_window_titled 'Reload changed file' ||
        fail "Ctrl+W took the keyboard from the question: $(timeout 5 xdotool getwindowfocus getwindowname)"
    # Ignore File Changes, the default.
    keys Return
    poll 30 focused_window_titled '^Open' ||
        fail "the Open dialog did not get the keyboard back: $(timeout 5 xdotool getwindowfocus getwindowname)"
    keys Escape
    wait_for_no_window '^Open'
    sleep 1
    [ -n "$(wait_for_window '^First\.csv')" ] || fail "the window closed though Escape gave the close up"
    [ "$(windows_titled 'Reload changed file')" = 0 ] || fail "the question is still up"
    focus "$(wait_for_window '^First\.csv')"
    keys ctrl+o
    wait_for_sheet 'Open'
    keys ctrl+w
    sleep 1
    poll 30 focused_window_titled '^Open' || fail "the Open dialog lost the keyboard"
    type_text "three.md"
    keys Return
    [ -n "$(wait_for_window '^three\.md')" ] || fail "the file named in the dialog did not open"
    first_closed_with_its_edit_then_second_quits
    kill "$window_manager"
    wait "$window_manager" || true
}

journey_quit_waits_for_a_save_dialog_and_its_cancel_stops_the_quit() {
    fresh_user quit-save-dialog
    printf 'b\n2\n' >"$files/Other.csv"
    start_program_in_files "$files/Other.csv"
    wait_for_sheet 'Other\.csv'
    keys ctrl+n
    wait_for_sheet 'Untitled$'
    type_text "kept"
    keys Return
    [ -n "$(wait_for_window '^Untitled\*')" ] || fail "the edit did not mark the window as edited"
    keys ctrl+shift+s
    wait_for_sheet 'Save As'
    focus "$(wait_for_window '^Other\.csv')"
    keys ctrl+q
    wait_for_no_window '^Other\.csv'
    # The dialog is brought forward; its Cancel stops the quit.
    poll 30 focused_window_titled '^Save As' || fail "the save dialog was not brought forward"
    keys Escape
    wait_for_no_window '^Save As'
    sleep 1
    program_ended && fail "Cancel in the save dialog did not stop the quit"
    [ -n "$(wait_for_window '^Untitled\*')" ] || fail "the edited window closed"
    # Again, from a second window, choosing a file this time: the quit ends once it is saved.
    focus "$(wait_for_window '^Untitled\*')"
    keys ctrl+n
    wait_for_sheet 'Untitled 2$'
    focus "$(wait_for_window '^Untitled\*')"
    keys ctrl+shift+s
    wait_for_sheet 'Save As'
    focus "$(wait_for_window '^Untitled 2$')"
    keys ctrl+q
    wait_for_sheet 'Save As'
    keys ctrl+a
    type_text "Kept.md"
    keys Return
    expect_exit 0
    wait_for_bytes "$files/Kept.md" '| kept |'
}

journey_a_window_closed_during_a_long_save_closes_once_saved() {
    fresh_user close-during-save
    # The edit stays unsaved until Ctrl+S, however slow the machine: the edited mark is there to see.
    hold_autosaves
    write_large_csv "$files/Large.csv" 1000000
    local window
    open_large_csv
    focus "$window"
    type_text "edited"
    keys Return
    [ -n "$(wait_for_window '^Large\.csv\*')" ] || fail "the edit did not mark the window as edited"
    # Closed while the file is written: with the Close key on the save's progress dialog once it
    # shows, which then holds the focus.
    keys ctrl+s
    sleep 0.6
    keys ctrl+w
    expect_exit 0
    [ "$(head -n 2 "$files/Large.csv")" = $'n,text\nedited,row 0 of a long table' ] ||
        fail "the save did not end well: $(head -n 2 "$files/Large.csv")"
}

journey_a_window_closed_during_a_long_read_gives_the_read_up_and_closes() {
    fresh_user close-during-read
    write_large_csv "$files/Large.csv" 200000
    cp "$files/Large.csv" "$work/large-before.csv"
    start_program_with_reads_held "$files/Large.csv"
    wait_for_sheet 'Opening'
    keys ctrl+w
    expect_exit 0
    cmp -s "$files/Large.csv" "$work/large-before.csv" || fail "the file changed"
}

# The program runs as a user whom a file's permissions bind: the superuser's power to read any
# file is taken from it.
start_program_bound_by_permissions() {
    setpriv --bounding-set=-dac_override,-dac_read_search "$program" "$@" >"$work/app.log" 2>&1 &
    app_pid=$!
}

journey_permissions_alone_never_reload_and_an_unreadable_change_tells_once() {
    fresh_user permissions
    printf 'a\n1\n' >"$files/Watched.csv"
    start_program_bound_by_permissions "$files/Watched.csv"
    local window
    window=$(wait_for_window '^Watched\.csv')
    [ -n "$window" ] || fail "no window titled after the file"
    wait_for_log_lines 'Reading from .*Watched\.csv as' 1
    chmod 000 "$files/Watched.csv"
    # Past the watcher's quiet moment and the check: nothing is read or told.
    sleep 2
    log_has_lines 'Reading from .*Watched\.csv as' 2 && fail "a change of permissions alone reloaded"
    [ "$(windows_titled 'couldn')" = 0 ] || fail "a change of permissions alone showed an alert"
    # Now its contents may have changed too: the reload fails, once, and says so.
    touch "$files/Watched.csv"
    wait_for_sheet 'The file .{1,3}Watched\.csv.{1,3} couldn.{1,3}t be reloaded'
    sleep 1
    [ "$(windows_titled 'couldn')" = 1 ] || fail "not one alert: $(windows_titled 'couldn')"
    keys Return
    wait_for_no_window 'couldn'
    focus "$window"
    # The window keeps what it showed, unedited.
    [ -n "$(wait_for_window '^Watched\.csv$')" ] || fail "the window's title changed"
    keys ctrl+q
    expect_exit 0
    wait_for_bytes "$files/Watched.csv" 'a\n1\n'
}
