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
