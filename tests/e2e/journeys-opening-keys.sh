# Journeys of the keys that open a file, and of keys typed into the window of a file that is still
# being read or into its opening dialog; sourced by journeys.sh. write_large_csv,
# focused_window_titled, start_program_with_reads_held and let_reads_go are the close-waits
# journeys' helpers.
# ctest limit: 900 s

# Ctrl+O, the file's name typed under the dialog's first filter (Markdown), Return: the CSV file
# opens as the table it holds, not as a Markdown note without a table. Ctrl+End, End and Ctrl+C
# copy its last cell.
journey_ctrl_o_opens_a_file_as_what_it_is_under_any_filter() {
    fresh_user open-dialog
    printf 'item,qty\npens,3\n' >"$files/rows.csv"
    start_program_in_files
    local window dialog opened
    window=$(wait_for_window '^Untitled')
    [ -n "$window" ] || fail "no untitled window"
    focus "$window"
    keys ctrl+o
    dialog=$(wait_for_window '^Open')
    [ -n "$dialog" ] || fail "Ctrl+O showed no Open dialog"
    focus "$dialog"
    type_text "rows.csv"
    keys Return
    opened=$(wait_for_window '^rows\.csv')
    [ -n "$opened" ] || fail "the file chosen opened no window"
    focus "$opened"
    keys ctrl+End End ctrl+c
    wait_for_clipboard "3"
    keys ctrl+q
    expect_exit 0
}

# A file read on a worker, its read held until the keys are typed: keys typed the moment the
# window shows, and more once the opening dialog has shown and taken the keyboard, are carried
# out, in order, once the grid shows the file. Ctrl+End, End and Ctrl+C copy the last cell.
journey_keys_typed_while_a_file_opens_are_carried_out() {
    fresh_user opening-keys
    awk 'BEGIN { print "id,name"; for (n = 1; n <= 300000; n++) print n ",row " n }' >"$files/Long.csv"
    start_program_with_reads_held "$files/Long.csv"
    local window
    window=$(wait_for_window '^Long\.csv')
    [ -n "$window" ] || fail "no window for the file"
    keys ctrl+End
    poll 30 focused_window_titled '^Opening' ||
        fail "the opening dialog did not take the keyboard: $(timeout 5 xdotool getwindowfocus getwindowname)"
    keys End ctrl+c
    let_reads_go
    # None of the keys was thrown away, and they acted in the order typed, on the whole file; a
    # busy machine may take most of a minute over the read.
    wait_for_clipboard "row 300000" 90
    keys ctrl+q
    expect_exit 0
}

# Under a window manager, which gives a new window the keyboard a moment after it shows (often
# after the opening dialog has shown): the dialog takes the keyboard once its window has it. Text
# typed into it, a Space and a Return among it, gives nothing up: it is kept and carried out once
# the file shows, the first cell edited. Escape alone cancels the read, and the window closes. (A
# bare X server gives the window the keyboard at once, before the dialog shows.) Openbox often
# gives the new dialog the keyboard, then answers the window's own request for it, made as the
# window showed, and gives it back to the window: the dialog asks for it after that request.
journey_under_a_window_manager_only_escape_on_the_opening_dialog_cancels_the_read() {
    fresh_user opening-dialog-keys
    # The text typed stays an unsaved edit until the quit, however slow the machine.
    hold_autosaves
    local window_manager
    start_window_manager
    write_large_csv "$files/Large.csv" 200000
    cp "$files/Large.csv" "$work/large-before.csv"
    start_program_with_reads_held "$files/Large.csv"
    [ -n "$(wait_for_window '^Opening')" ] || fail "no opening dialog"
    poll 30 focused_window_titled '^Opening' ||
        fail "the opening dialog did not take the keyboard: $(timeout 5 xdotool getwindowfocus getwindowname)"
    type_text "typed ahead"
    keys Return
    sleep 1
    program_ended && fail "a key typed into the opening dialog gave the open up"
    [ "$(windows_titled '^Opening')" = 1 ] || fail "the opening dialog went"
    let_reads_go
    [ -n "$(wait_for_window '^Large\.csv\*')" ] || fail "the text typed did not edit the file"
    poll 60 no_window_titled '^Opening' || fail "the file did not open within a minute"
    focus "$(wait_for_window '^Large\.csv')"
    keys ctrl+q
    expect_exit 0
    [ "$(head -n 3 "$files/Large.csv")" = $'n,text\ntyped ahead,row 0 of a long table\n1,row 1 of a long table' ] ||
        fail "the text typed was not saved in the first cell: $(head -n 3 "$files/Large.csv")"
    # Escape, again typed into the dialog, gives the open up.
    cp "$work/large-before.csv" "$files/Large.csv"
    start_program_with_reads_held "$files/Large.csv"
    [ -n "$(wait_for_window '^Opening')" ] || fail "no opening dialog the second time"
    poll 30 focused_window_titled '^Opening' || fail "the opening dialog did not take the keyboard the second time"
    keys Escape
    expect_exit 0
    cmp -s "$files/Large.csv" "$work/large-before.csv" || fail "the file changed"
    kill "$window_manager"
    wait "$window_manager" || true
}

# Under a window manager: two files named at the start, the second large. The user goes to the
# first window and types there; another program then writes the second file, which is read anew
# on a worker, its read held, behind its opening dialog. The dialog, shown on its own while the
# user types in the first window, leaves the keyboard there: all the text edits the first file,
# the second shows unedited, and the first window keeps the keyboard. (At the start itself the
# second's dialog shows some 0.4 s after the windows do, too soon to go to the first window
# before it every time.)
journey_keys_typed_into_one_window_stay_there_while_another_file_is_read() {
    fresh_user keys-stay-in-their-window
    # The edit stays unsaved, and its mark on the window, until the quit.
    hold_autosaves
    local window_manager first second
    start_window_manager
    printf 'a\n1\n' >"$files/First.csv"
    write_large_csv "$files/Second.csv" 200000
    pushd "$files" >/dev/null
    start_program_with_reads_held First.csv Second.csv
    popd >/dev/null
    first=$(wait_for_window '^First\.csv')
    second=$(wait_for_window '^Second\.csv')
    [ -n "$first" ] && [ -n "$second" ] || fail "no window for each file"
    [ -n "$(wait_for_window '^Opening')" ] || fail "no opening dialog"
    let_reads_go
    poll 60 no_window_titled '^Opening' || fail "the second file did not open within a minute"
    # As a click on it would, through the window manager.
    timeout 30 xdotool windowactivate --sync "$first" || fail "the first window was not activated"
    type_text "mine"
    keys Return
    [ -n "$(wait_for_window '^First\.csv\*')" ] || fail "the text typed did not edit the first file"
    write_large_csv "$files/Second.csv.new" 200001
    cp "$files/Second.csv.new" "$work/second-new.csv"
    : >"$work/reads-held"
    mv "$files/Second.csv.new" "$files/Second.csv"
    type_line_while_the_held_read_shows more
    sleep 1
    [ "$(windows_titled '^Second\.csv\*')" = 0 ] || fail "the text typed into the first window edited the second"
    [ "$(windows_titled '^Second\.csv')" = 1 ] || fail "no window titled after the second file alone"
    [ "$(windows_titled '^First\.csv\*')" = 1 ] || fail "the first window does not show its edit"
    focused_window_titled '^First\.csv' ||
        fail "the first window lost the keyboard: $(timeout 5 xdotool getwindowfocus getwindowname)"
    # The quit saves what was typed, and nothing into the second file.
    keys ctrl+q
    expect_exit 0
    wait_for_bytes "$files/First.csv" 'a\nmine\nmore\n'
    cmp -s "$files/Second.csv" "$work/second-new.csv" || fail "the second file changed: $(head -n 3 "$files/Second.csv")"
    kill "$window_manager"
    wait "$window_manager" || true
}

# Two files open under a window manager, the second edited. While the user types elsewhere - into
# the first window, or into another program's - another program replaces the second file: the
# question about that change waits unseen while the second window asks for the user's attention,
# and every key typed, Return too, goes where the user types. Once the user goes to the second
# window, the question shows there with the keyboard.
question_waits_while_the_user_types_in() {
    local where=$1
    fresh_user "question-waits-in-$where"
    # The edits stay unsaved, and the question unasked by a save, until the quit.
    hold_autosaves
    local window_manager first second logo= elsewhere pattern
    start_window_manager
    printf 'a\n1\n' >"$files/First.csv"
    printf 'b\n2\n' >"$files/Second.csv"
    start_program_in_files First.csv Second.csv
    first=$(wait_for_window '^First\.csv')
    second=$(wait_for_window '^Second\.csv')
    [ -n "$first" ] && [ -n "$second" ] || fail "no window for each file"
    timeout 30 xdotool windowactivate --sync "$second" || fail "the second window was not activated"
    type_text "sec"
    keys Return
    [ -n "$(wait_for_window '^Second\.csv\*')" ] || fail "the text typed did not edit the second file"
    if [ "$where" = another-program ]; then
        xlogo -geometry 200x200+900+500 &
        logo=$!
        elsewhere=$(wait_for_window '^xlogo$')
        pattern='^xlogo$'
    else
        elsewhere=$first
        pattern='^First\.csv'
    fi
    [ -n "$elsewhere" ] || fail "no window to type in elsewhere"
    timeout 30 xdotool windowactivate --sync "$elsewhere" || fail "the window elsewhere was not activated"
    type_text "mi"
    printf 'b\ntheirs\n' >"$files/s.tmp" && mv "$files/s.tmp" "$files/Second.csv"
    poll 30 demands_attention "$second" || fail "the second window did not ask for the user's attention"
    # The time to show and take the keyboard, were it to.
    sleep 1
    type_text "ne"
    keys Return
    sleep 1
    [ "$(windows_titled '^Reload changed file')" = 0 ] || fail "the question showed while the user typed elsewhere"
    focused_window_titled "$pattern" ||
        fail "the keyboard left the window typed in: $(timeout 5 xdotool getwindowfocus getwindowname)"
    if [ "$where" = another-window ]; then
        [ -n "$(wait_for_window '^First\.csv\*')" ] || fail "the text typed did not edit the first file"
    fi
    [ "$(cat "$files/Second.csv")" = "$(printf 'b\ntheirs')" ] || fail "the second file was written: $(cat "$files/Second.csv")"
    # As a click on the second window would, through the window manager: the question shows, with the keyboard.
    timeout 30 xdotool windowactivate "$second" || true
    poll 30 focused_window_titled '^Reload changed file' ||
        fail "the question did not take the keyboard: $(timeout 5 xdotool getwindowfocus getwindowname)"
    # Reload File: the edit gives way to their version.
    keys Tab space
    poll 30 no_window_titled '^Reload changed file' || fail "the question was not answered"
    [ -n "$(wait_for_window '^Second\.csv$')" ] || fail "the second file was not reloaded"
    keys ctrl+q
    expect_exit 0
    if [ "$where" = another-window ]; then
        wait_for_bytes "$files/First.csv" 'a\nmine\n'
    else
        wait_for_bytes "$files/First.csv" 'a\n1\n'
    fi
    wait_for_bytes "$files/Second.csv" 'b\ntheirs\n'
    [ -z "$logo" ] || kill "$logo"
    kill "$window_manager"
    wait "$window_manager" || true
}

journey_a_question_waits_unseen_while_the_user_types_in_another_window_of_the_program() {
    question_waits_while_the_user_types_in another-window
}

journey_a_question_waits_unseen_while_the_user_types_in_another_program() {
    question_waits_while_the_user_types_in another-program
}

# Whether the window asks for the user's attention (the window system's urgency).
demands_attention() {
    timeout 5 xprop -id "$1" _NET_WM_STATE WM_HINTS 2>/dev/null | grep -q -e _NET_WM_STATE_DEMANDS_ATTENTION -e 'urgency'
}

# Started with two files, the second read on a worker behind its opening dialog: the window
# manager gives the second window the keyboard as it maps, and the user goes to the first window a
# moment after both show, at a person's speed or quicker, and types a line there. The second
# window's opening dialog, shown before or after that move, never takes the keyboard from the
# first window: the line edits the first file alone. (The dialog asks for the keyboard only while
# the X server says it is in its window. A request on its way to a window manager too busy to have
# handled the user's move yet can still overtake it; that takes a machine loaded far past the
# other tests run beside this one, so no load is added here.)
journey_keys_typed_into_the_first_window_at_the_start_stay_there() {
    local window_manager first second delay
    start_window_manager
    for delay in 0.1 0.2 0.3 0.5; do
        fresh_user "start-keys-$delay"
        hold_autosaves
        printf 'a\n1\n' >"$files/First.csv"
        write_large_csv "$files/Second.csv" 200000
        cp "$files/Second.csv" "$work/second-before.csv"
        pushd "$files" >/dev/null
        start_program_with_reads_held First.csv Second.csv
        popd >/dev/null
        first=$(wait_for_window '^First\.csv')
        second=$(wait_for_window '^Second\.csv')
        [ -n "$first" ] && [ -n "$second" ] || fail "no window for each file"
        sleep "$delay"
        # As a click on it would, through the window manager.
        timeout 30 xdotool windowactivate "$first" || fail "the first window was not activated"
        [ -n "$(wait_for_window '^Opening')" ] || fail "no opening dialog"
        sleep 1
        type_text "mine"
        keys Return
        [ -n "$(wait_for_window '^First\.csv\*')" ] || fail "after $delay s: the text typed did not edit the first file"
        focused_window_titled '^First\.csv' ||
            fail "after $delay s: the first window lost the keyboard: $(timeout 5 xdotool getwindowfocus getwindowname)"
        let_reads_go
        poll 60 no_window_titled '^Opening' || fail "the second file did not open within a minute"
        sleep 1
        [ "$(windows_titled '^Second\.csv\*')" = 0 ] || fail "after $delay s: the text typed into the first window edited the second"
        keys ctrl+q
        expect_exit 0
        wait_for_bytes "$files/First.csv" 'a\nmine\n'
        cmp -s "$files/Second.csv" "$work/second-before.csv" || fail "after $delay s: the second file changed"
    done
    kill "$window_manager"
    wait "$window_manager" || true
}

# Types the text and Return where the keyboard is while a held read's opening dialog is up, given
# the time to take the keyboard were it to; then lets the read go and waits for its end.
type_line_while_the_held_read_shows() {
    [ -n "$(wait_for_window '^Opening')" ] || fail "no opening dialog"
    sleep 1
    type_text "$1"
    keys Return
    let_reads_go
    poll 60 no_window_titled '^Opening' || fail "the read did not end within a minute"
}

# Starts openbox and waits until it has taken the screen; its process is left in the caller's
# `window_manager`, for the caller to end.
start_window_manager() {
    command -v openbox >/dev/null || fail "openbox is not installed (make test-deps installs it)"
    openbox >"$work/openbox.log" 2>&1 &
    window_manager=$!
    poll 60 window_manager_runs || fail "openbox did not start: $(cat "$work/openbox.log")"
}

# Whether openbox manages the screen: it shows the window that tells the desktop so (named in
# _NET_SUPPORTING_WM_CHECK) once it does, named "Openbox" in _NET_WM_NAME alone, which xdotool's
# search does not read. Asked with xdotool, which starts at once on a busy machine where Python
# with Xlib took over 5 s.
window_manager_runs() {
    local id
    for id in $(timeout 5 xdotool search --onlyvisible --name '' 2>/dev/null || true); do
        [ "$(timeout 5 xdotool getwindowname "$id" 2>/dev/null || true)" = Openbox ] && return 0
    done
    return 1
}
