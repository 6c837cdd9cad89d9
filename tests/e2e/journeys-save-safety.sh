# Journeys of saves that must never write the wrong file or leave a broken one; sourced by journeys.sh.

# Another user puts a link to the user's private file in place of the open file. The program asks;
# the user takes the default, "Ignore File Changes", and saves: the name gets the user's table as a
# file of its own, and the private file stays as it was.
journey_ignoring_a_link_put_in_place_of_the_file_saves_to_the_name() {
    fresh_user link-swap
    printf 'private\n' >"$HOME/notes.csv"
    printf 'a\n1\n' >"$files/Shared.csv"
    # The edit is still unsaved when the link comes, however long the journey took to see it.
    hold_autosaves
    start_program "$files/Shared.csv"
    local window question
    window=$(wait_for_window '^Shared\.csv')
    [ -n "$window" ] || fail "no window titled after the file"
    wait_for_log_lines 'Reading from .*Shared\.csv as' 1
    focus "$window"
    type_text "mine"
    keys Return
    [ -n "$(wait_for_window '^Shared\.csv\*')" ] || fail "the edit did not mark the window as edited"
    ln -s "$HOME/notes.csv" "$files/link.tmp"
    mv -T "$files/link.tmp" "$files/Shared.csv"
    question=$(wait_for_window 'Reload changed file')
    [ -n "$question" ] || fail "no question about the changed file; windows: $(visible_window_names)"
    focus "$question"
    keys Return
    focus "$window"
    keys ctrl+s
    wait_for_bytes "$files/Shared.csv" 'a\nmine\n'
    [ -L "$files/Shared.csv" ] && fail "the link was followed, not replaced"
    wait_for_bytes "$HOME/notes.csv" 'private\n'
    focus "$window"
    keys ctrl+q
    expect_exit 0
}

# What a save that wrote the file over itself leaves when it is stopped midway: the file half
# written, and in the records folder the copy from before it ("a\n1\n") and its record, as an
# earlier version wrote it: device, inode, the new contents' length and digest (which the file
# does not hold), the path.
leave_half_written_save() {
    local file=$1 saves=$2
    printf 'a\nhalf-wr' >"$file"
    mkdir -p "$saves"
    chmod 0700 "$(dirname "$saves")" "$saves"
    printf 'a\n1\n' >"$saves/1-journey.backup"
    printf '1 %s %s 12 1\n%s' "$(stat -c %d "$file")" "$(stat -c %i "$file")" "$(realpath "$file")" \
        >"$saves/1-journey.record"
}

# A save that wrote a file over itself was stopped midway, leaving its record and the copy from
# before it. The next start opens the file with the question; Return restores the copy.
journey_the_start_offers_the_copy_of_a_file_left_half_written() {
    fresh_user half-written
    local saves="$XDG_STATE_HOME/coravelle/saves" question window
    leave_half_written_save "$files/Half.csv" "$saves"
    start_program
    question=$(wait_for_window 'was not saved completely')
    [ -n "$question" ] || fail "no question about the file left half-written; windows: $(visible_window_names)"
    focus "$question"
    keys Return
    wait_for_bytes "$files/Half.csv" 'a\n1\n'
    window=$(wait_for_window '^Half\.csv')
    [ -n "$window" ] || fail "the restored file did not open"
    [ -z "$(ls -A "$saves")" ] || fail "the record and copy were not removed: $(ls -A "$saves")"
    focus "$window"
    keys ctrl+q
    expect_exit 0
}

# The same, but another file has been put under the name since (a restore, a checkout): the start
# says so and where the copy is kept, and Return keeps the file that stands there.
journey_the_start_leaves_a_file_replaced_since_as_it_is() {
    fresh_user replaced-since
    local saves="$XDG_STATE_HOME/coravelle/saves" question window
    leave_half_written_save "$files/Half.csv" "$saves"
    printf 'a\nfresh\n' >"$files/fresh.tmp"
    mv -T "$files/fresh.tmp" "$files/Half.csv"
    start_program
    question=$(wait_for_window 'was replaced since')
    [ -n "$question" ] || fail "no word of the file replaced since; windows: $(visible_window_names)"
    focus "$question"
    keys Return
    window=$(wait_for_window '^Half\.csv')
    [ -n "$window" ] || fail "the file did not open"
    wait_for_bytes "$files/Half.csv" 'a\nfresh\n'
    wait_for_bytes "$saves/kept/Half.csv" 'a\n1\n'
    [ "$(ls -A "$saves")" = kept ] || fail "the record or copy was left among the records: $(ls -A "$saves")"
    focus "$window"
    keys ctrl+q
    expect_exit 0
}

# The same, but a pipe has been put in place of the copy from before the save since (a copy that
# is not a regular file is gone): the start neither waits on the pipe nor offers what is not
# there. It says the copy is gone, forgets the save and opens the file as it is; the next start
# opens the file without a word.
journey_the_start_tells_once_of_a_copy_gone_since() {
    fresh_user copy-gone
    local saves="$XDG_STATE_HOME/coravelle/saves" question window
    leave_half_written_save "$files/Half.csv" "$saves"
    rm "$saves/1-journey.backup"
    mkfifo "$saves/1-journey.backup"
    start_program
    question=$(wait_for_window 'from before its last save is gone')
    [ -n "$question" ] || fail "no word of the copy gone; windows: $(visible_window_names)"
    focus "$question"
    keys Return
    window=$(wait_for_window '^Half\.csv')
    [ -n "$window" ] || fail "the file did not open"
    wait_for_bytes "$files/Half.csv" 'a\nhalf-wr'
    [ ! -e "$saves/1-journey.record" ] || fail "the record was left among the records: $(ls -A "$saves")"
    no_window_titled 'was replaced since|was not saved completely' || fail "the file was taken for another"
    focus "$window"
    keys ctrl+q
    expect_exit 0
}

# The start names a file removed since its save stopped, and no window of its own shows: one alert
# says the file couldn't be opened, another where the copy from before the save is kept. The
# program runs on while either is up, and ends once the last is answered, whichever that is.
answer_the_alerts_of_a_start_on_a_removed_file() {
    local first=$1 second=$2
    local saves="$XDG_STATE_HOME/coravelle/saves" alert
    leave_half_written_save "$files/Half.csv" "$saves"
    rm "$files/Half.csv"
    start_program "$files/Half.csv"
    [ -n "$(wait_for_window 'was removed since')" ] || fail "no word of the file removed since"
    [ -n "$(wait_for_window "couldn.*t be opened")" ] || fail "no word of the file that couldn't be opened"
    alert=$(wait_for_window "$first")
    focus "$alert"
    keys Return
    wait_for_no_window "$first"
    sleep 0.5
    program_ended && fail "the program ended while an alert was up"
    alert=$(wait_for_window "$second")
    [ -n "$alert" ] || fail "the second alert went with the first"
    focus "$alert"
    keys Return
    expect_exit 0
}

journey_a_start_on_a_removed_file_ends_with_the_record_alert_answered_last() {
    fresh_user removed-record-last
    answer_the_alerts_of_a_start_on_a_removed_file "couldn.*t be opened" 'was removed since'
}

journey_a_start_on_a_removed_file_ends_with_the_file_alert_answered_last() {
    fresh_user removed-file-last
    answer_the_alerts_of_a_start_on_a_removed_file 'was removed since' "couldn.*t be opened"
}

# The start names the file left half written, and a later start hands it over while the question
# is up: one question between them. Return restores the copy, and no other question or alert
# follows.
journey_a_file_left_half_written_is_asked_about_once() {
    fresh_user asked-once
    local saves="$XDG_STATE_HOME/coravelle/saves" question window
    leave_half_written_save "$files/Half.csv" "$saves"
    start_program "$files/Half.csv"
    question=$(wait_for_window 'was not saved completely')
    [ -n "$question" ] || fail "no question about the file left half-written"
    second_start "$files/Half.csv"
    focus "$question"
    keys Return
    wait_for_bytes "$files/Half.csv" 'a\n1\n'
    window=$(wait_for_window '^Half\.csv')
    [ -n "$window" ] || fail "the restored file did not open"
    no_window_titled 'was not saved completely' || fail "the question was asked again"
    no_window_titled '^Coravelle$' || fail "an error alert was shown after the restore"
    [ -z "$(ls -A "$saves")" ] || fail "the record and copy were not removed: $(ls -A "$saves")"
    focus "$window"
    keys ctrl+q
    expect_exit 0
}
