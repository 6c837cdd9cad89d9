# Journeys of files the program cannot read; sourced by journeys.sh.

# A broken file opened alone at start, small (read before its window shows) and large (read on
# a worker with its window up): each time the failure is shown, and the program waits for the
# answer and ends once it is given.
journey_a_broken_file_at_start_is_shown_until_answered() {
    local size
    for size in 100 5000000; do
        fresh_user "broken-$size"
        python3 -c "import sys
open(sys.argv[1], 'w').write('[{\"a\": \"' + 'x' * int(sys.argv[2]))" "$files/broken.json" "$size"
        start_program "$files/broken.json"
        local alert
        alert=$(wait_for_window 'broken\.json.*couldn.*t be opened')
        [ -n "$alert" ] ||
            fail "no alert for the broken file of $size bytes; windows: $(visible_window_names)"
        kill -0 "$app_pid" 2>/dev/null || fail "the program ended while its alert was up ($size bytes)"
        focus "$alert"
        keys Return
        expect_exit 0
    done
}
