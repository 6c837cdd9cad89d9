# Journeys of starts of coravelle with URLs only, and of a start handing over a mebibyte of
# arguments; sourced by journeys.sh.

# A start with only URL commands and no program running carries them out and ends: nothing
# stays behind without a window.
journey_url_only_start_ends() {
    fresh_user url-only
    printf '| a |\n|---|\n| 1 |\n' >"$files/Sales.md"
    start_program 'coravelle://preference/html-default-odd-row-bg/set/%23ABCDEF'
    expect_exit 0
    wait_for_setting '^html-default-odd-row-bg=.*#ABCDEF'
    start_program 'coravelle://frobnicate/a/b'
    expect_exit 0
    start_program 'coravelle://open/f'
    expect_exit 0
    grep -q 'URL not used (not of the form' "$work/app.log" || fail "a malformed URL was not logged: $(cat "$work/app.log")"
    # An open the user refuses.
    start_program "coravelle://open/file/show?path=$files/Sales.md"
    answer_open_question alt+d
    expect_exit 0
    [ ! -e "$XDG_RUNTIME_DIR/coravelle/instance" ] || fail "the socket stayed behind"
}

# A start with only an open URL that the user allows: the question closes, the file's window
# shows and stays. When the file allowed does not read, its alert shows, and once it is closed
# nothing is left open and the program ends.
journey_url_only_start_that_opens_stays() {
    fresh_user url-only-open
    printf '| a |\n|---|\n| 1 |\n' >"$files/Sales.md"
    start_program "coravelle://open/file/show?path=$files/Sales.md"
    answer_open_question alt+o
    local window
    window=$(wait_for_window '^Sales\.md')
    [ -n "$window" ] || fail "the file did not open"
    sleep 1
    kill -0 "$app_pid" 2>/dev/null || fail "the program ended with the file's window"
    [ -n "$(xdotool search --onlyvisible --name '^Sales\.md' 2>/dev/null)" ] || fail "the window went"
    focus "$window"
    keys ctrl+q
    expect_exit 0

    printf '[{"a": 1},' >"$files/broken.json"
    start_program "coravelle://open/file/show?path=$files/broken.json"
    answer_open_question alt+o
    local alert
    alert=$(wait_for_window '^The file')
    [ -n "$alert" ] || fail "no alert about the file that does not read"
    focus "$alert"
    keys Return
    expect_exit 0
}

# A start with only an open URL that names a pipe: it is told about as on the command line,
# without a question, and logged; once the alert is closed the program ends.
journey_url_only_start_naming_a_pipe_tells_why() {
    fresh_user url-only-pipe
    mkfifo "$files/pipe.csv"
    start_program "coravelle://open/file/show?path=$files/pipe.csv"
    dismiss_alert 'pipe\.csv.*couldn.*t be opened'
    expect_exit 0
    grep -q "Cannot open $files/pipe.csv" "$XDG_STATE_HOME"/coravelle/log/coravelle_*.log || fail "the refusal was not logged"
}

# A later start with more than a mebibyte of arguments hands them all over at once; the files
# that cannot be opened make one alert.
journey_a_mebibyte_of_arguments_is_handed_over() {
    fresh_user many-arguments
    start_program
    local window
    window=$(wait_for_window '^Untitled')
    [ -n "$window" ] || fail "no untitled window"
    local long
    long=$(printf 'd%.0s' $(seq 250))
    local -a missing=()
    for i in $(seq 300); do missing+=("$files/$long/$long/$long/$long/$long/$long/$long/$long/$long/$long/$long/$long/$long/$long/$long/$i.csv"); done
    # second_start gives it a minute: a hand-over that took a round trip per argument would not
    # end in it on any machine. How long it took shows in the test log.
    local started=$SECONDS
    second_start "${missing[@]}"
    echo "    handed over 300 long names in $((SECONDS - started)) s" >&2
    local alert
    alert=$(wait_for_window '^300 files couldn’t be opened\.')
    [ -n "$alert" ] || fail "no alert about the files"
    sleep 2
    [ "$(xdotool search --onlyvisible --name 'couldn’t be opened' | wc -l)" = 1 ] || fail "more than one alert"
    focus "$alert"
    keys Escape
    focus "$window"
    keys ctrl+q
    expect_exit 0
}
