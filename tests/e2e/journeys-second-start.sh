# Journeys of later starts of the program, which hand over to the running one; sourced by
# journeys.sh.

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

# A later start's /dev/fd/7 is its own descriptor 7: the running program's descriptor 7 is some
# file of its own (its log, a cache). Handed over, such a path opens nothing and is told about,
# and so is one in an open URL.
journey_a_descriptor_path_handed_over_is_told_about() {
    fresh_user descriptor-path
    printf '| a |\n|---|\n| 1 |\n' >"$files/First.md"
    printf 'x,y\n1,2\n' >"$files/Meant.csv"
    start_program "$files/First.md"
    local window url
    window=$(wait_for_window '^First\.md')
    [ -n "$window" ] || fail "no first window"
    for url in "" "coravelle://open/file/show?path="; do
        second_start "$url/dev/fd/7" 7<"$files/Meant.csv"
        dismiss_alert '/dev/fd/7.*couldn.*t be opened'
        [ "$(program_windows)" = "$window" ] || fail "a window besides the first one shows: $(visible_window_names)"
    done
    focus "$window"
    keys ctrl+q
    expect_exit 0
}
