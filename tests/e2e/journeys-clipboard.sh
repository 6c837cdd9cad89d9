# Journeys of coravelle: the desktop clipboard shared with other programs; sourced by journeys.sh.

# Puts the text on the clipboard as another program would; xclip serves it until someone else
# takes the clipboard.
clipboard_from_elsewhere() {
    printf "$1" | timeout 10 xclip -i -selection clipboard
    wait_for_clipboard "$(printf "$1")"
}

# Prints the id of the program's first visible window whose title starts with the text (the
# window system adds the program's name after it), waiting up to a minute for it; says on stderr
# what it waited for when none shows.
wait_for_titled_window() {
    local id deadline=$((SECONDS + 60))
    while [ "$SECONDS" -lt "$deadline" ]; do
        for id in $(timeout 5 xdotool search --onlyvisible --class coravelle 2>/dev/null || true); do
            [[ "$(timeout 5 xdotool getwindowname "$id" 2>/dev/null)" == "$1"* ]] && { printf '%s' "$id"; return 0; }
        done
        sleep 0.1
    done
    echo "waited 60 s for a window whose title starts with $1" >&2
}

journey_new_from_clipboard_reads_what_another_program_copied() {
    fresh_user new-from-clipboard
    start_program
    local window
    window=$(wait_for_window '^Untitled')
    [ -n "$window" ] || fail "no untitled window"
    clipboard_from_elsewhere '| a | b |\n|---|---|\n| x1 | y1 |\n| x2 | y2 |\n'
    focus "$window"
    keys ctrl+shift+alt+v
    local made
    made=$(wait_for_window '^Untitled 2')
    [ -n "$made" ] || fail "New from Clipboard opened no window"
    focus "$made"
    select_from_first_cell 1 1
    keys ctrl+c
    wait_for_clipboard "y2"
    # Tab-separated text holds no Markdown table: the command says so and makes nothing.
    clipboard_from_elsewhere 'a\tb\n1\t2\n'
    keys ctrl+shift+alt+v
    local alert
    alert=$(wait_for_titled_window 'Markdown Table Not Found')
    [ -n "$alert" ] || fail "no alert about the missing Markdown table"
    focus "$alert"
    keys Escape
    sleep 0.5
    [ -z "$(timeout 2 xdotool search --onlyvisible --name '^Untitled 3' 2>/dev/null || true)" ] ||
        fail "tab-separated text made a document"
    focus "$made"
    keys ctrl+q
    expect_exit 0
}

# Sends the keys through XTest and, without waiting, asks for the clipboard once as another
# program would (UTF8_STRING); prints the answer, or "(refused)". Needs python3-xlib.
keys_then_ask_clipboard() {
    /usr/bin/python3 - "$@" <<'PY'
import select, sys
from Xlib import X, XK, display
from Xlib.ext import xtest
d = display.Display()
window = d.screen().root.create_window(0, 0, 1, 1, 0, X.CopyFromParent)
clipboard, utf8, into = (d.intern_atom(name) for name in ("CLIPBOARD", "UTF8_STRING", "ASKED"))
for step in sys.argv[1:]:
    codes = [d.keysym_to_keycode(XK.string_to_keysym(key)) for key in step.split("+")]
    for code in codes:
        xtest.fake_input(d, X.KeyPress, code)
    for code in reversed(codes):
        xtest.fake_input(d, X.KeyRelease, code)
window.convert_selection(clipboard, utf8, into, X.CurrentTime)
d.flush()
while True:
    if not d.pending_events():
        if not select.select([d.fileno()], [], [], 10)[0]:
            sys.exit("no answer within 10 s")
        continue
    event = d.next_event()
    if event.type == X.SelectionNotify:
        break
if event.property == X.NONE:
    print("(refused)")
else:
    print(window.get_full_property(into, X.AnyPropertyType).value.decode())
PY
}

# A program that sends Down and Ctrl+C and asks for the clipboard right after them is answered
# with the cell the keys copied, not with what the clipboard held before, as if it had waited.
journey_keys_and_a_clipboard_request_are_answered_in_order() {
    fresh_user keys-then-request
    printf 'id\n1\n2\n3\n4\n5\n6\n' >"$files/ids.csv"
    start_program "$files/ids.csv"
    local window
    window=$(wait_for_window '^ids\.csv')
    [ -n "$window" ] || fail "no window for ids.csv"
    focus "$window"
    keys ctrl+c
    wait_for_clipboard "1"
    local row answer first second="" top
    first=$(grid_rules_outline_box "$window" | cut -d' ' -f2)
    [ -n "$first" ] || fail "no outline around the first cell"
    for row in 2 3 4 5 6; do
        answer=$(keys_then_ask_clipboard Down Control_L+c)
        [ "$answer" = "$row" ] || fail "asked right after Down and Ctrl+C, the clipboard held '$answer', not '$row'"
        sleep 0.3
        [ -n "$second" ] || second=$(grid_rules_outline_box "$window" | cut -d' ' -f2)
    done
    # The window paints every step, the last one too, once the clipboard has answered.
    for _ in $(seq 30); do
        top=$(grid_rules_outline_box "$window" | cut -d' ' -f2)
        [ "$top" = $((first + 5 * (second - first))) ] && break
        sleep 0.1
    done
    [ "$top" = $((first + 5 * (second - first))) ] \
        || fail "the outline's top lies at $top, not on row 6 ($first on row 1, $second on row 2)"
    keys ctrl+q
    expect_exit 0
}
