#!/usr/bin/env bash
# Drives the real program under Xvfb as a user would: starts it, waits for its windows, types
# with xdotool, reads the clipboard with xclip, quits. Each journey is a function named
# journey_*; all of them run in the order they are written, each with fresh HOME and XDG folders.
# Journeys of one area may live beside this file in journeys-AREA.sh, which is read after this one;
# every file is read whichever journeys run, so their helpers serve each other.
# Usage: journeys.sh PATH/TO/coravelle [JOURNEY...]   the journeys named, or all of them
#        journeys.sh PATH/TO/coravelle --file FILE    the journeys FILE defines (journeys-AREA.sh
#                                                     or journeys.sh, a name in this folder)
# Each run has an X server of its own on a display number it finds free, so runs may go side by
# side (the test entries do, one per file); run it under dbus-run-session for a bus of its own.
# A question that a timer raises - the autosave's, 5 s after an edit, or the check's of a file
# changed on disk - blocks its window, and keys typed into the window while it is up are lost. A
# journey never types into a window of an edited file changed on disk while such a question may
# come: it waits for the question and types into it, as a user would type where the keyboard is.
set -eEuo pipefail

program=$(realpath "$1")
shift
work=$(mktemp -d "${TMPDIR:-/tmp}/coravelle-e2e.XXXXXX")
xvfb_pid=""
app_pid=""
journey=""
files=""

cleanup() {
    # A program a journey left stopped (kill -STOP) ends too.
    [ -n "$app_pid" ] && { kill "$app_pid"; kill -CONT "$app_pid"; } 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# Runs the command until it succeeds, every tenth of a second for up to the seconds given; fails
# when they have passed. The deadlines are generous: a wait ends as soon as what it waits for is
# there, and a loaded machine may take many times as long as a quiet one.
poll() {
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.1
    done
}

# Prints what the journey saw, so that a failure can be read from the test log alone: the windows
# shown, the clipboard, the journey's files and the program's output and log.
report_what_was_seen() {
    echo "--- journey: ${journey:-none}"
    if [ -n "${DISPLAY:-}" ]; then
        echo "--- windows shown (id: title)"
        local id
        for id in $(timeout 5 xdotool search --onlyvisible --name '' 2>/dev/null || true); do
            echo "$id: $(timeout 5 xdotool getwindowname "$id" 2>/dev/null || true)"
        done
        echo "--- focused window: $(timeout 5 xdotool getwindowfocus getwindowname 2>/dev/null || true)"
        echo "--- clipboard (bytes, at most 400)"
        timeout 2 xclip -o -selection clipboard 2>/dev/null | head -c 400 | od -An -c || true
    fi
    if [ -n "$files" ] && [ -d "$files" ]; then
        local file
        for file in "$files"/*; do
            [ -f "$file" ] || continue
            echo "--- $file, $(stat -c %s "$file") bytes (at most 400 shown)"
            head -c 400 "$file" | od -An -c
        done
    fi
    if [ -f "$work/app.log" ]; then
        echo "--- program output (last 40 lines)"
        tail -n 40 "$work/app.log"
    fi
    local log
    for log in "${XDG_STATE_HOME:-/nonexistent}"/coravelle/log/coravelle_*.log; do
        [ -f "$log" ] || continue
        echo "--- $log (last 20 lines)"
        tail -n 20 "$log"
    done
}

fail() {
    echo "FAIL: $*" >&2
    report_what_was_seen >&2
    exit 1
}

# A command that fails outside a test ends the run as fail does, with the same report. Commands
# run for their output, in a subshell, leave it to the command that reads the output.
on_error() {
    local status=$?
    [ "$BASH_SUBSHELL" = 0 ] || return 0
    echo "FAIL: exit status $status of: $1 (line $2 of ${BASH_SOURCE[1]##*/}, in ${FUNCNAME[*]:1})" >&2
    report_what_was_seen >&2
}
trap 'on_error "$BASH_COMMAND" "$LINENO"' ERR

# A key is pressed and released by separate requests: on a loaded machine xdotool may be held
# up between them for longer than the auto-repeat delay (0.66 s), and the server would then
# repeat the key (one Down too many in a menu). The server is started without auto-repeat, so a
# key pressed once is typed once; `xset r off` later changes nothing in Xvfb.
xvfb_options=(-screen 0 1280x800x24 -nolisten tcp -noreset -r)

# E2E_DISPLAY=N runs the X server as display :N; otherwise it takes the first free one.
start_display() {
    if [ -n "${E2E_DISPLAY:-}" ]; then
        Xvfb ":$E2E_DISPLAY" "${xvfb_options[@]}" >"$work/xvfb.log" 2>&1 &
        xvfb_pid=$!
        poll 30 test -e "/tmp/.X11-unix/X$E2E_DISPLAY" || true
        echo "$E2E_DISPLAY" >"$work/display"
    else
        exec 3>"$work/display"
        Xvfb -displayfd 3 "${xvfb_options[@]}" >"$work/xvfb.log" 2>&1 &
        xvfb_pid=$!
        exec 3>&-
    fi
    poll 30 test -s "$work/display" || fail "Xvfb did not start within 30 s: $(cat "$work/xvfb.log")"
    export DISPLAY=":$(head -n1 "$work/display")"
    unset WAYLAND_DISPLAY QT_QPA_PLATFORM SESSION_MANAGER
    # Started with -r, without key auto-repeat (see xvfb_options).
    local keyboard
    keyboard=$(timeout 10 xset q) || fail "xset could not ask the X server for its keyboard's settings"
    grep -q 'auto repeat: *off' <<<"$keyboard" || fail "the X server repeats held keys: $keyboard"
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
    # The program holds its autosave while this file is there (hold_autosaves).
    export CORAVELLE_HOLD_AUTOSAVES="$home/autosaves-held"
}

# From here on in the journey the program's autosave after a quiet spell is held: an edit stays
# unsaved, however slow the machine, for as long as the journey needs it to - until a close, a
# quit or Ctrl+S writes it. For journeys that look at what an unsaved edit brings (a question
# about the file changed on disk), which would race the autosave 5 s after the edit otherwise.
hold_autosaves() {
    : >"$CORAVELLE_HOLD_AUTOSAVES"
}

start_program() {
    "$program" "$@" >"$work/app.log" 2>&1 &
    app_pid=$!
}

# Starts the program in the journey's files folder, where its file dialogs then open, so that a
# journey types a file's name alone. A path typed from / on makes the dialog read and watch every
# folder on the way: /tmp, which the tests run beside a journey change all the time, and the
# dialog reads again on each change, on the program's main thread, which stays busy (seen: over a
# minute, the dialog unpainted) on a loaded machine.
start_program_in_files() {
    pushd "$files" >/dev/null
    start_program "$@"
    popd >/dev/null
}

# Prints the id of the first window whose title matches the pattern, other than the window given
# second, waiting up to a minute (or the seconds given third) for it; prints nothing, and says on
# stderr what it waited for, when none shows. Polls: a search that meets a window closing
# meanwhile can end empty, which `xdotool search --sync` takes for its answer.
wait_for_window() {
    local found="" seconds=${3:-60}
    local deadline=$((SECONDS + seconds))
    while :; do
        found=$(timeout 5 xdotool search --onlyvisible --name "$1" 2>/dev/null | grep -vx "${2:-0}" | head -n1 || true)
        [ -n "$found" ] && break
        if [ "$SECONDS" -ge "$deadline" ]; then
            echo "waited $seconds s for a window titled like $1${2:+ other than $2}" >&2
            break
        fi
        sleep 0.1
    done
    printf '%s' "$found"
}

focus() {
    timeout 30 xdotool windowfocus --sync "$1" || { echo "window '$1' did not take the focus" >&2; return 1; }
}

keys() {
    timeout 30 xdotool key --clearmodifiers --delay 30 "$@"
}

type_text() {
    timeout 30 xdotool type --clearmodifiers --delay 20 "$1"
}

clipboard() {
    timeout 10 xclip -o -selection clipboard
}

program_ended() {
    ! kill -0 "$app_pid" 2>/dev/null
}

# Waits for the program to end and checks its exit status.
expect_exit() {
    local expected=$1 status=0
    poll 60 program_ended || fail "the program did not quit within 60 s"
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
    poll 30 cmp -s "$file" "$expected" && return 0
    fail "waited 30 s for $file to hold other bytes: it holds $(od -c "$file" | head -n 5), not $(od -c "$expected" | head -n 5)"
}

# Waits until the log holds at least the number of lines matching the pattern.
wait_for_log_lines() {
    poll 30 log_has_lines "$1" "$2" || fail "waited 30 s for $2 log lines matching $1"
}

log_has_lines() {
    local log
    log=$(compgen -G "$XDG_STATE_HOME/coravelle/log/coravelle_*.log") || return 1
    [ "$(grep -c -- "$1" "$log")" -ge "$2" ]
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
    poll 30 grep -Eq "$1" "$ini" 2>/dev/null && return 0
    fail "waited 30 s for a setting matching $1 in: $(cat "$ini" 2>/dev/null)"
}

# Runs a later start of the program, which must hand over to the running one and exit 0.
second_start() {
    local status=0
    timeout 60 "$program" "$@" >>"$work/second.log" 2>&1 || status=$?
    [ "$status" = 0 ] || fail "a second start exited with $status: $(cat "$work/second.log")"
    kill -0 "$app_pid" 2>/dev/null || fail "the running program ended"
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
    poll 30 grep -qF -- "$2" "$1" && return 0
    fail "waited 30 s for $1 to hold $2: it holds $(cat "$1")"
}

# Moves the selection with arrow keys from the cell selected on opening (the first one).
select_from_first_cell() {
    local right=$1 down=$2
    for _ in $(seq "$right"); do keys Right; done
    for _ in $(seq "$down"); do keys Down; done
}

# Waits until the clipboard holds exactly the text: up to 30 s, or the seconds given second.
wait_for_clipboard() {
    local seconds=${2:-30}
    poll "$seconds" clipboard_holds "$1" && return 0
    fail "waited $seconds s for the clipboard to hold '$1'; it holds '$(clipboard 2>/dev/null || true)'"
}

clipboard_holds() {
    [ "$(clipboard 2>/dev/null || true)" = "$1" ]
}

# Clicks a toolbar button of a window of the first size by the x of its label's middle (the
# buttons' order and labels are fixed; their places follow from the bundled font).
click_toolbar() {
    timeout 10 xdotool mousemove --window "$1" "$2" 45 click 1
    sleep 0.3
}

# Opens the selected cell's context menu with the Menu key and picks its nth enabled item; waits
# for the menu to show before choosing and to close after.
pick_from_cell_menu() {
    local before
    before=$(program_windows)
    keys Menu
    poll 30 program_windows_changed_from "$before" || fail "no context menu showed within 30 s"
    for _ in $(seq "$1"); do keys Down; done
    keys Return
    poll 30 program_windows_are "$before" || fail "the context menu did not close within 30 s"
}

# The ids of the program's visible windows, its menus included, one a line.
# The titles of the visible windows, for what a failing journey saw.
visible_window_names() {
    timeout 5 xdotool search --onlyvisible --name . getwindowname %@ 2>/dev/null | sort | tr '\n' '|' || true
}

program_windows() {
    timeout 5 xdotool search --onlyvisible --class coravelle 2>/dev/null | sort || true
}

program_windows_are() {
    [ "$(program_windows)" = "$1" ]
}

program_windows_changed_from() {
    [ "$(program_windows)" != "$1" ]
}

# Waits until no window titled like the pattern shows.
wait_for_no_window() {
    poll 30 no_window_titled "$1" || fail "waited 30 s for the window titled like $1 to close; windows: $(visible_window_names)"
}

no_window_titled() {
    [ -z "$(timeout 5 xdotool search --onlyvisible --name "$1" 2>/dev/null || true)" ]
}

# Waits until the window of the id given no longer shows. A dialog answered with a button's Alt
# key (Alt+N) is still up for a moment (Qt shows the button pressed for 100 ms before it clicks
# it) and blocks the window or dialog under it: a key typed there meanwhile is lost. A title is no
# help when the dialog is titled as the one under it.
wait_for_window_gone() {
    poll 30 window_gone "$1" || fail "waited 30 s for window $1 to close; windows: $(visible_window_names)"
}

# Whether no visible window has the id given; a search that did not answer says nothing.
window_gone() {
    local shown status=0
    shown=$(timeout 5 xdotool search --onlyvisible --name '' 2>/dev/null) || status=$?
    # xdotool's search ends with 1 when no window shows at all.
    [ "$status" = 0 ] || [ "$status" = 1 ] || return 1
    ! grep -qx "$1" <<<"$shown"
}

# Starts the program on the file and focuses its window, which it leaves in $window.
open_file_window() {
    start_program "$1"
    window=$(wait_for_window "^$(basename "$1" | sed 's/\./\\./g')")
    [ -n "$window" ] || fail "no window titled after $(basename "$1")"
    focus "$window"
}

# Sends the window the window system's close request (WM_DELETE_WINDOW), as a title bar's close
# button does; a bare X server has no window manager to send it.
ask_window_system_to_close() {
    python3 - "$1" <<'PYTHON'
import ctypes, sys
x11 = ctypes.cdll.LoadLibrary("libX11.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XInternAtom.restype = ctypes.c_ulong
x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
class ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]
class Event(ctypes.Union):
    _fields_ = [("xclient", ClientMessage), ("pad", ctypes.c_long * 24)]
x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.POINTER(Event)]
x11.XFlush.argtypes = [ctypes.c_void_p]
x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
display = x11.XOpenDisplay(None)
if not display:
    sys.exit("no X display")
window = int(sys.argv[1])
event = Event()
event.xclient.type = 33  # ClientMessage
event.xclient.window = window
event.xclient.message_type = x11.XInternAtom(display, b"WM_PROTOCOLS", 0)
event.xclient.format = 32
event.xclient.data[0] = x11.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
x11.XSendEvent(display, window, 0, 0, ctypes.byref(event))
x11.XFlush(display)
x11.XCloseDisplay(display)
PYTHON
}

here=$(dirname "$(realpath "$0")")
journey_files=("$here/$(basename "$0")")
for area in "$here"/journeys-*.sh; do
    [ -e "$area" ] || continue
    # shellcheck source=/dev/null
    source "$area"
    journey_files+=("$area")
done
# Every file is read into every run: a function defined in two of them would silently be the
# last one read, in every journey.
twice=$(grep -ho '^[A-Za-z_][A-Za-z0-9_]*()' "${journey_files[@]}" | sort | uniq -d | tr '\n' ' ')
[ -z "$twice" ] || { echo "defined in more than one journey file: $twice" >&2; exit 2; }

# The journeys' definitions, not other names that begin the same (journey_files).
journeys_defined_in() {
    grep -ho '^journey_[a-z0-9_]*()' "$@" | sed 's/()$//'
}

journeys=("$@")
if [ "${1:-}" = --file ]; then
    [ $# = 2 ] && [ -f "$here/$2" ] || { echo "usage: $0 PROGRAM --file journeys-AREA.sh" >&2; exit 2; }
    mapfile -t journeys < <(journeys_defined_in "$here/$2")
    [ ${#journeys[@]} -gt 0 ] || { echo "$2 defines no journey" >&2; exit 2; }
elif [ ${#journeys[@]} = 0 ]; then
    mapfile -t journeys < <(journeys_defined_in "${journey_files[@]}")
fi
start_display
for journey in "${journeys[@]}"; do
    echo "== $journey ($(date +%T))"
    "$journey"
done
echo "all journeys passed"
