#!/usr/bin/env bash
# Drives the real program under Xvfb as a user would: starts it, waits for its windows, types
# with xdotool, reads the clipboard with xclip, quits. Each journey is a function named
# journey_*; all of them run in the order they are written, each with fresh HOME and XDG folders.
# Journeys of one area may live beside this file in journeys-AREA.sh, which is read after this one.
# Usage: journeys.sh PATH/TO/coravelle [JOURNEY...]
set -euo pipefail

program=$(realpath "$1")
shift
work=$(mktemp -d "${TMPDIR:-/tmp}/coravelle-e2e.XXXXXX")
xvfb_pid=""
app_pid=""

cleanup() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    [ -f "$work/app.log" ] && { echo "--- program output ---" >&2; tail -n 40 "$work/app.log" >&2; }
    exit 1
}

# E2E_DISPLAY=N runs the X server as display :N; otherwise it takes the first free one.
start_display() {
    if [ -n "${E2E_DISPLAY:-}" ]; then
        Xvfb ":$E2E_DISPLAY" -screen 0 1280x800x24 -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
        xvfb_pid=$!
        for _ in $(seq 100); do
            [ -e "/tmp/.X11-unix/X$E2E_DISPLAY" ] && break
            sleep 0.1
        done
        echo "$E2E_DISPLAY" >"$work/display"
    else
        exec 3>"$work/display"
        Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
        xvfb_pid=$!
        exec 3>&-
    fi
    for _ in $(seq 100); do
        [ -s "$work/display" ] && break
        sleep 0.1
    done
    [ -s "$work/display" ] || fail "Xvfb did not start"
    export DISPLAY=":$(head -n1 "$work/display")"
    unset WAYLAND_DISPLAY QT_QPA_PLATFORM
}

# Fresh folders for one journey; xdg-open stands in for the desktop and records what it opens.
fresh_user() {
    local home="$work/user-$1"
    mkdir -p "$home/home" "$home/config" "$home/state" "$home/runtime" "$home/bin" "$home/files"
    chmod 0700 "$home/runtime"
    export HOME="$home/home" XDG_CONFIG_HOME="$home/config" XDG_STATE_HOME="$home/state" \
           XDG_RUNTIME_DIR="$home/runtime"
    opened="$home/opened-urls"
    : >"$opened"
    printf '#!/bin/sh\nprintf "%%s\\n" "$1" >>"%s"\n' "$opened" >"$home/bin/xdg-open"
    chmod +x "$home/bin/xdg-open"
    export PATH="$home/bin:$PATH"
    files="$home/files"
}

start_program() {
    "$program" "$@" >"$work/app.log" 2>&1 &
    app_pid=$!
}

# Prints the id of the first window whose title matches the pattern, other than the window given
# second, waiting up to a minute for it. Polls: a search that meets a window closing meanwhile
# can end empty, which `xdotool search --sync` takes for its answer.
wait_for_window() {
    local found=""
    for _ in $(seq 600); do
        found=$(timeout 5 xdotool search --onlyvisible --name "$1" 2>/dev/null | grep -vx "${2:-0}" | head -n1 || true)
        [ -n "$found" ] && break
        sleep 0.1
    done
    printf '%s' "$found"
}

focus() {
    timeout 10 xdotool windowfocus --sync "$1"
}

keys() {
    timeout 10 xdotool key --clearmodifiers --delay 30 "$@"
}

type_text() {
    timeout 10 xdotool type --clearmodifiers --delay 20 "$1"
}

clipboard() {
    timeout 10 xclip -o -selection clipboard
}

# Waits for the program to end and checks its exit status.
expect_exit() {
    local expected=$1 status=0
    for _ in $(seq 300); do
        kill -0 "$app_pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$app_pid" 2>/dev/null && fail "the program did not quit"
    wait "$app_pid" || status=$?
    app_pid=""
    [ "$status" = "$expected" ] || fail "exit status $status, expected $expected"
}

url_decode() {
    python3 -c 'import sys, urllib.parse; sys.stdout.write(urllib.parse.unquote(sys.argv[1]))' "$1"
}

query_item() {
    python3 -c 'import sys, urllib.parse
q = urllib.parse.urlsplit(sys.argv[1]).query
items = urllib.parse.parse_qs(q, keep_blank_values=True)
assert len(items) == 2 and len(items[sys.argv[2]]) == 1, items
sys.stdout.write(items[sys.argv[2]][0])' "$1" "$2"
}

journey_open_file_and_quit() {
    fresh_user open
    printf '| Name | Qty |\n|------|-----|\n| Pens | 3 |\n' >"$files/Sales.md"
    start_program "$files/Sales.md"
    local window
    window=$(wait_for_window '^Sales\.md')
    [ -n "$window" ] || fail "no window titled after the file"
    focus "$window"
    keys ctrl+q
    expect_exit 0
    compgen -G "$XDG_STATE_HOME/coravelle/log/coravelle_*.log" >/dev/null || fail "no log file"
}

journey_command_line() {
    fresh_user command-line
    local output status
    output=$("$program" --version) || fail "--version failed"
    [ "$output" = "Coravelle 0.1.0 (build 1)" ] || fail "--version printed: $output"
    "$program" --help | grep -q '^Usage: coravelle \[--help\] \[--version\] \[FILE...\]$' || fail "--help"
    status=0
    output=$("$program" --no-such-option 2>&1) || status=$?
    [ "$status" = 2 ] || fail "an unknown option exited with $status"
    [[ "$output" == *"Usage: coravelle "* ]] || fail "no usage line for an unknown option: $output"
}

journey_untitled_window() {
    fresh_user untitled
    start_program
    local window
    window=$(wait_for_window '^Untitled')
    [ -n "$window" ] || fail "no untitled window"
    focus "$window"
    keys ctrl+q
    expect_exit 0
}

# No user action raises an unexpected error on purpose: the program raises one at start when
# CORAVELLE_RAISE_UNEXPECTED_ERROR names it. (A file that cannot be opened is told in a plain
# alert; see journeys-export-safety.sh.)
journey_error_report() {
    fresh_user report
    CORAVELLE_RAISE_UNEXPECTED_ERROR="Something no one planned for." start_program
    local window
    window=$(wait_for_window '^Untitled')
    [ -n "$window" ] || fail "no untitled window beside the alert"
    local alert
    alert=$(wait_for_window '^Coravelle$')
    [ -n "$alert" ] || fail "no error alert"
    focus "$alert"
    # From the default button back into the report field; add words and copy the whole field.
    keys shift+Tab ctrl+End
    type_text " I only started it & saw this."
    keys ctrl+a ctrl+c
    local field
    field=$(clipboard)
    [[ "$field" == "Reported error: Something no one planned for."*"& saw this." ]] ||
        fail "unexpected report field: $field"
    keys Tab Return
    for _ in $(seq 100); do
        [ -s "$opened" ] && break
        sleep 0.1
    done
    [ "$(wc -l <"$opened")" = 1 ] || fail "expected one opened URL, got: $(cat "$opened")"
    local url
    url=$(head -n1 "$opened")
    [[ "$url" == mailto:support@coravelle.example\?subject=* ]] || fail "not a report mail: $url"
    [ "$(query_item "$url" subject)" = "Report for Coravelle  (v0.1.0 b1)" ] || fail "subject of $url"
    [ "$(query_item "$url" body)" = "$field" ] || fail "the mail body is not the field: $url"
    local log
    log=$(compgen -G "$XDG_STATE_HOME/coravelle/log/coravelle_*.log") || fail "no log file"
    grep -Eq '^[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2}\.[0-9]{3} ERROR - .*Something no one planned for' "$log" ||
        fail "the error is not in the log: $(cat "$log")"
    focus "$window"
    keys ctrl+q
    expect_exit 0
}

# Waits until the file holds exactly the bytes given (as printf writes them).
wait_for_bytes() {
    local file=$1 expected
    expected=$(mktemp "$work/expected.XXXXXX")
    printf "$2" >"$expected"
    for _ in $(seq 100); do
        cmp -s "$file" "$expected" && return 0
        sleep 0.1
    done
    fail "$file holds $(od -c "$file" | head -n 5), not $(od -c "$expected" | head -n 5)"
}

# Waits until the log holds at least the number of lines matching the pattern.
wait_for_log_lines() {
    local pattern=$1 count=$2 log
    for _ in $(seq 100); do
        log=$(compgen -G "$XDG_STATE_HOME/coravelle/log/coravelle_*.log" || true)
        [ -n "$log" ] && [ "$(grep -c -- "$pattern" "$log")" -ge "$count" ] && return 0
        sleep 0.1
    done
    fail "fewer than $count log lines match $pattern"
}

journey_edit_and_save_keeps_the_other_bytes() {
    fresh_user save
    # Fields after ", " as registries write them: the rows the edit leaves keep their spaces.
    printf 'name, qty\r\nPens, 3\r\nInk, 4\r\n' >"$files/Stock.csv"
    start_program "$files/Stock.csv"
    local window
    window=$(wait_for_window '^Stock\.csv')
    [ -n "$window" ] || fail "no window titled after the file"
    focus "$window"
    # The first cell is selected on opening: typing edits it, Return commits the edit.
    type_text "Pins"
    keys Return ctrl+s
    wait_for_bytes "$files/Stock.csv" 'name, qty\r\nPins,3\r\nInk, 4\r\n'
    keys ctrl+q
    expect_exit 0
}

journey_external_change_reloads() {
    fresh_user reload
    printf 'a\n1\n' >"$files/Watched.csv"
    start_program "$files/Watched.csv"
    local window
    window=$(wait_for_window '^Watched\.csv')
    [ -n "$window" ] || fail "no window titled after the file"
    wait_for_log_lines 'Reading from .*Watched\.csv as' 1
    # As editors save: a new file takes the old one's place.
    printf 'a\n2\n' >"$files/Watched.csv.new"
    mv "$files/Watched.csv.new" "$files/Watched.csv"
    wait_for_log_lines 'Reading from .*Watched\.csv as' 2
    focus "$window"
    keys ctrl+q
    expect_exit 0
    # Nothing was edited, so nothing was written back.
    wait_for_bytes "$files/Watched.csv" 'a\n2\n'
}

# Waits for a line of the settings file that matches the pattern.
wait_for_setting() {
    local ini="$XDG_CONFIG_HOME/coravelle/coravelle.ini"
    for _ in $(seq 100); do
        grep -Eq "$1" "$ini" 2>/dev/null && return 0
        sleep 0.1
    done
    fail "no setting matching $1 in: $(cat "$ini" 2>/dev/null)"
}

# Runs a later start of the program, which must hand over to the running one and exit 0.
second_start() {
    local status=0
    timeout 60 "$program" "$@" >>"$work/second.log" 2>&1 || status=$?
    [ "$status" = 0 ] || fail "a second start exited with $status: $(cat "$work/second.log")"
    kill -0 "$app_pid" 2>/dev/null || fail "the running program ended"
}

journey_second_start_hands_over_its_file() {
    fresh_user second-start
    printf '| a |\n|---|\n| 1 |\n' >"$files/First.md"
    printf 'x,y\n1,2\n' >"$files/Second.csv"
    start_program "$files/First.md"
    local window
    window=$(wait_for_window '^First\.md')
    [ -n "$window" ] || fail "no first window"
    # A name relative to the folder the second start runs in.
    (cd "$files" && second_start Second.csv)
    [ -n "$(wait_for_window '^Second\.csv')" ] || fail "the handed-over file opened no window"
    [ -S "$XDG_RUNTIME_DIR/coravelle/instance" ] || fail "no socket in the runtime folder"
    focus "$window"
    keys ctrl+q
    expect_exit 0
    [ ! -e "$XDG_RUNTIME_DIR/coravelle/instance" ] || fail "the socket stayed behind"
}

journey_preference_url_changes_the_html_export_setting() {
    fresh_user preference-url
    start_program
    [ -n "$(wait_for_window '^Untitled')" ] || fail "no untitled window"
    second_start 'coravelle://preference/HTML-Default-Odd-Row-Bg/Set/%23FFCC00'
    wait_for_setting '^html-default-odd-row-bg=.*#FFCC00'
    # A value the HTML export would not use is not stored.
    second_start 'coravelle://preference/html-default-odd-row-bg/set/red%3B%7Dbody%7B'
    second_start 'coravelle://preference/html-default-even-row-bg/set/%23EEE'
    wait_for_setting '^html-default-even-row-bg=.*#EEE'
    grep -q '^html-default-odd-row-bg=.*#FFCC00' "$XDG_CONFIG_HOME/coravelle/coravelle.ini" ||
        fail "an unusable colour replaced the stored one"
    [ -z "$(timeout 2 xdotool search --onlyvisible --name '^Untitled 2' 2>/dev/null || true)" ] ||
        fail "a URL opened a new document"
    focus "$(wait_for_window '^Untitled')"
    keys ctrl+q
    expect_exit 0
}

# Opens Settings from the focused window and chooses Markdown as the copy format.
choose_markdown_copy_format() {
    keys ctrl+comma
    local settings
    settings=$(wait_for_window '^General')
    [ -n "$settings" ] || fail "no settings window"
    focus "$settings"
    # From the tab-separated text button to the Markdown one.
    keys Down
    wait_for_setting '^CopyTableDefaultType=2$'
}

journey_settings_window_stores_the_copy_format() {
    fresh_user settings
    start_program
    local window
    window=$(wait_for_window '^Untitled')
    [ -n "$window" ] || fail "no untitled window"
    focus "$window"
    choose_markdown_copy_format
    focus "$window"
    keys ctrl+q
    expect_exit 0
}

# Waits until the file holds the text.
wait_for_text() {
    for _ in $(seq 100); do
        grep -qF -- "$2" "$1" && return 0
        sleep 0.1
    done
    fail "$1 does not hold $2: $(cat "$1")"
}

# Moves the selection with arrow keys from the cell selected on opening (the first one).
select_from_first_cell() {
    local right=$1 down=$2
    for _ in $(seq "$right"); do keys Right; done
    for _ in $(seq "$down"); do keys Down; done
}

journey_three_tables_show_three_tabs() {
    fresh_user tabs
    printf '# Stock\n\n| a |\n|---|\n| 1 |\n\n| b |\n|---|\n| 2 |\n\n| c |\n|---|\n| 3 |\n' >"$files/Three.md"
    start_program "$files/Three.md"
    local window
    window=$(wait_for_window '^Three\.md')
    [ -n "$window" ] || fail "no window titled after the file"
    focus "$window"
    # The second tab's table gets the edit: its tab is one Ctrl+Page Down away.
    keys ctrl+Next
    sleep 0.5
    keys F2
    type_text "0"
    # Saving while the cell is being edited saves the edited value.
    keys ctrl+s
    wait_for_text "$files/Three.md" '| 20'
    grep -q '^| 1 |$' "$files/Three.md" && grep -q '^| 3 |$' "$files/Three.md" ||
        fail "the other tables changed: $(cat "$files/Three.md")"
    keys ctrl+q
    expect_exit 0
}

journey_edit_undo_redo_then_save_writes_the_typed_value() {
    fresh_user undo
    printf 'name,qty,price\nPens,3,1.5\nInk,4,2.5\n' >"$files/Undo.csv"
    start_program "$files/Undo.csv"
    local window
    window=$(wait_for_window '^Undo\.csv')
    [ -n "$window" ] || fail "no window titled after the file"
    focus "$window"
    select_from_first_cell 1 1
    keys minus 1 2
    keys Return
    keys ctrl+z
    keys ctrl+shift+z
    keys ctrl+s
    wait_for_bytes "$files/Undo.csv" 'name,qty,price\nPens,3,1.5\nInk,-12,2.5\n'
    # Escape leaves no trace: nothing more to save, the file stays as it is.
    keys Up
    type_text "99"
    keys Escape ctrl+s
    sleep 0.5
    wait_for_bytes "$files/Undo.csv" 'name,qty,price\nPens,3,1.5\nInk,-12,2.5\n'
    keys ctrl+q
    expect_exit 0
}

# Waits until the clipboard holds exactly the text.
wait_for_clipboard() {
    local held=""
    for _ in $(seq 50); do
        held=$(clipboard 2>/dev/null || true)
        [ "$held" = "$1" ] && return 0
        sleep 0.1
    done
    fail "the clipboard holds '$held', not '$1'"
}

# Clicks a toolbar button of a window of the first size by the x of its label's middle (the
# buttons' order and labels are fixed; their places follow from the bundled font).
click_toolbar() {
    timeout 10 xdotool mousemove --window "$1" "$2" 45 click 1
    sleep 0.3
}

# Opens the selected cell's context menu with the Menu key and picks its nth enabled item.
pick_from_cell_menu() {
    keys Menu
    sleep 0.5
    for _ in $(seq "$1"); do keys Down; done
    keys Return
    sleep 0.3
}

# Starts the program on the file and focuses its window, which it leaves in $window.
open_file_window() {
    start_program "$1"
    window=$(wait_for_window "^$(basename "$1" | sed 's/\./\\./g')")
    [ -n "$window" ] || fail "no window titled after $(basename "$1")"
    focus "$window"
}

journey_navigate_and_copy_a_cell() {
    fresh_user copy
    printf 'name,qty\nPens,3\nInk,4\n' >"$files/Copy.csv"
    local window
    open_file_window "$files/Copy.csv"
    select_from_first_cell 1 1
    keys ctrl+c
    wait_for_clipboard "4"
    # Page Down scrolls without moving the selection.
    keys Next Left ctrl+c
    wait_for_clipboard "Ink"
    keys ctrl+q
    expect_exit 0
}

journey_paste_a_block_and_undo_it_in_one_step() {
    fresh_user paste
    printf 'a,b,c\n1,2,3\n4,5,6\n' >"$files/Paste.csv"
    local window
    open_file_window "$files/Paste.csv"
    printf 'x\ty\nz\tw' | timeout 10 xclip -i -selection clipboard
    select_from_first_cell 1 0
    keys ctrl+v ctrl+s
    wait_for_bytes "$files/Paste.csv" 'a,b,c\n1,x,y\n4,z,w\n'
    sleep 0.5
    keys ctrl+z ctrl+s
    wait_for_bytes "$files/Paste.csv" 'a,b,c\n1,2,3\n4,5,6\n'
    keys ctrl+q
    expect_exit 0
}

journey_insert_and_remove_rows_and_columns() {
    fresh_user rows
    printf 'a,b\n1,2\n3,4\n' >"$files/Rows.csv"
    local window
    open_file_window "$files/Rows.csv"
    # The toolbar: a row below the selected first row, a column at the end.
    click_toolbar "$window" 375
    click_toolbar "$window" 200
    keys ctrl+s
    wait_for_bytes "$files/Rows.csv" 'a,b,\n1,2,\n,,\n3,4,\n'
    # Remove Row removes the new row, which the insertion selected.
    click_toolbar "$window" 490
    keys ctrl+s
    wait_for_bytes "$files/Rows.csv" 'a,b,\n1,2,\n3,4,\n'
    # The cell menu (Cut, Copy, Paste, Add Row Above, Add Row Below, Add Column Before,
    # Add Column After, Remove Row, Remove Column, ...): remove the first column, then add a
    # row above the first.
    pick_from_cell_menu 9
    keys ctrl+s
    wait_for_bytes "$files/Rows.csv" 'b,\n2,\n4,\n'
    pick_from_cell_menu 4
    keys ctrl+s
    wait_for_bytes "$files/Rows.csv" 'b,\n,\n2,\n4,\n'
    keys ctrl+q
    expect_exit 0
}

journey_rename_a_heading() {
    fresh_user heading
    printf 'name,qty\nPens,3\n' >"$files/Heading.csv"
    local window
    open_file_window "$files/Heading.csv"
    # Up from the first row selects the heading; typing edits it.
    keys Up
    type_text "Item"
    keys Return ctrl+s
    wait_for_bytes "$files/Heading.csv" 'Item,qty\nPens,3\n'
    # Return moved down to the first row; Escape leaves the next heading as it was.
    keys Up Right
    type_text "zz"
    keys Escape ctrl+s
    sleep 0.5
    wait_for_bytes "$files/Heading.csv" 'Item,qty\nPens,3\n'
    keys ctrl+q
    expect_exit 0
}

here=$(dirname "$(realpath "$0")")
journey_files=("$0")
for area in "$here"/journeys-*.sh; do
    [ -e "$area" ] || continue
    # shellcheck source=/dev/null
    source "$area"
    journey_files+=("$area")
done

start_display
journeys=("$@")
if [ ${#journeys[@]} = 0 ]; then
    # The journeys' definitions, not other names that begin the same (journey_files).
    mapfile -t journeys < <(grep -ho '^journey_[a-z_]*()' "${journey_files[@]}" | sed 's/()$//')
fi
for journey in "${journeys[@]}"; do
    echo "== $journey"
    "$journey"
done
echo "all journeys passed"
