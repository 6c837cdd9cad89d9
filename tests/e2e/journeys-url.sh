# Journeys of coravelle: URLs sent by other programs; sourced by journeys.sh.

# Answers the question about opening a file with the key given (alt+o opens, alt+d does not).
answer_open_question() {
    local question
    question=$(wait_for_window '^Coravelle$')
    [ -n "$question" ] || fail "no question about opening the file"
    focus "$question"
    keys "$1"
}

# Hands the URL to the running program, answers its question with Open and leaves the window
# whose title matches the pattern in $window.
open_url_answering_open() {
    second_start "$1"
    answer_open_question alt+o
    window=$(wait_for_window "$2")
    [ -n "$window" ] || fail "the file did not open"
}

# Fails with the message when a question shows within a second.
expect_no_question() {
    sleep 1
    [ -z "$(timeout 2 xdotool search --onlyvisible --name '^Coravelle$' 2>/dev/null || true)" ] || fail "$1"
}

journey_open_url_asks_and_opens_the_file() {
    fresh_user open-url
    printf '| Name | Qty |\n|------|-----|\n| Pens | 3 |\n| Ink | 7 |\n| Pads | 2 |\n' >"$files/Sales.md"
    start_program
    [ -n "$(wait_for_window '^Untitled')" ] || fail "no untitled window"
    local window
    open_url_answering_open "coravelle://open/file/show?path=$files/Sales.md&table=1&row=3&column=2" '^Sales\.md'
    # Asked once per file: a second request opens without a question.
    second_start "coravelle://open/file/show?path=$files/Sales.md"
    expect_no_question "asked again about the same file"
    focus "$window"
    keys ctrl+q
    expect_exit 0
}

journey_open_url_selects_the_cell_it_asks_for() {
    fresh_user url-selection
    # Tables count from 0, rows and columns from 1: table=2&row=3&column=2 is "t3r3c2".
    {
        printf '| h1 | h2 |\n|----|----|\n| t1r1c1 | t1r1c2 |\n| t1r2c1 | t1r2c2 |\n| t1r3c1 | t1r3c2 |\n\n'
        printf '| h1 | h2 |\n|----|----|\n| t2r1c1 | t2r1c2 |\n| t2r2c1 | t2r2c2 |\n| t2r3c1 | t2r3c2 |\n\n'
        printf '| h1 | h2 | h3 |\n|----|----|----|\n| t3r1c1 | t3r1c2 | t3r1c3 |\n'
        printf '| t3r2c1 | t3r2c2 | t3r2c3 |\n| t3r3c1 | t3r3c2 | t3r3c3 |\n| t3r4c1 | t3r4c2 | t3r4c3 |\n'
    } >"$files/Tables.md"
    start_program
    [ -n "$(wait_for_window '^Untitled')" ] || fail "no untitled window"
    local window
    open_url_answering_open "coravelle://open/file/show?path=$files/Tables.md&table=2&row=3&column=2" '^Tables\.md'
    focus "$window"
    keys ctrl+c
    wait_for_clipboard "t3r3c2"
    # The file is open: the next request, under another name of it, selects in its window
    # without a question.
    second_start "coravelle://open/file/show?path=$files/../files/Tables.md&table=1&row=2&column=1"
    expect_no_question "asked about a file that is open"
    [ "$(xdotool search --onlyvisible --name '^Tables\.md' | wc -l)" = 1 ] || fail "a second window of the file"
    focus "$window"
    keys ctrl+c
    wait_for_clipboard "t2r2c1"
    keys ctrl+q
    expect_exit 0
}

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

# Requests that a later start hands over while the question is up: one for the same file waits
# for its answer and then selects in the file's window, one for another file is asked about
# after it. Nothing stacks on the question, nothing is lost.
journey_requests_while_the_question_is_up_wait_their_turn() {
    fresh_user url-queue
    printf '| Name | Qty |\n|------|-----|\n| Pens | 3 |\n| Ink | 7 |\n' >"$files/Sales.md"
    printf '| a |\n|---|\n| 1 |\n' >"$files/Other.md"
    start_program
    [ -n "$(wait_for_window '^Untitled')" ] || fail "no untitled window"
    second_start "coravelle://open/file/show?path=$files/Sales.md&table=0&row=1&column=1"
    local question
    question=$(wait_for_window '^Coravelle$')
    [ -n "$question" ] || fail "no question about opening the file"
    second_start "coravelle://open/file/show?path=$files/Sales.md&table=0&row=2&column=1" \
        "coravelle://open/file/show?path=$files/Other.md"
    sleep 1
    [ "$(xdotool search --onlyvisible --name '^Coravelle$' | wc -l)" = 1 ] || fail "a question stacked on the first"
    focus "$question"
    keys alt+o
    local window
    window=$(wait_for_window '^Sales\.md')
    [ -n "$window" ] || fail "the file did not open"
    local next
    next=$(wait_for_window '^Coravelle$' "$question")
    [ -n "$next" ] || fail "no question about the other file"
    focus "$next"
    keys alt+d
    expect_no_question "asked again"
    [ "$(xdotool search --onlyvisible --name '^Sales\.md' | wc -l)" = 1 ] || fail "a second window of the file"
    [ -z "$(xdotool search --onlyvisible --name '^Other\.md' 2>/dev/null || true)" ] || fail "a refused file opened"
    focus "$window"
    keys ctrl+c
    wait_for_clipboard "Ink"
    keys ctrl+q
    expect_exit 0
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
    local started=$SECONDS
    second_start "${missing[@]}"
    [ $((SECONDS - started)) -lt 10 ] || fail "the second start took $((SECONDS - started)) s"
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
