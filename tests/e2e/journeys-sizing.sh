# Journeys of very wide tables; sourced by journeys.sh.
# ctest limit: 420 s (the open alone may take 240 s on a loaded machine)

# A JSON file of one object with very many keys opens, and Ctrl+C then copies its first cell; the
# journey prints how long that took after the start. The sanitized test build takes minutes for
# the million keys of the program's targets, so `make test` uses 100,000; run it on a release
# build with CORAVELLE_E2E_KEYS=1000000 for the whole million. Its time is measured by the benchmarks
# (BM_OpenMillionKeys); here the waits leave room for a loaded machine.
journey_very_many_keys_open_and_copy() {
    fresh_user many-keys
    local count=${CORAVELLE_E2E_KEYS:-100000}
    python3 -c "import sys; open(sys.argv[1], 'w').write('[{' + ','.join('\"k%d\":%d' % (i, i) for i in range(int(sys.argv[2]))) + '}]')" \
        "$files/k.json" "$count"
    local started=$SECONDS
    start_program "$files/k.json"
    local window
    window=$(wait_for_window '^k\.json' 0 240)
    [ -n "$window" ] || fail "no window for the file of $count keys within 240 s"
    # Keys reach the grid once the open has ended and its progress dialog is gone.
    local held=""
    while [ $((SECONDS - started)) -lt 240 ]; do
        focus "$window" || true
        keys ctrl+c
        held=$(clipboard 2>/dev/null || true)
        [ "$held" = "0" ] && break
        sleep 0.5
    done
    [ "$held" = "0" ] || fail "Ctrl+C on the first cell did not copy '0' within 240 s of the start (clipboard: '$held')"
    echo "    $count keys: copied the first cell $((SECONDS - started)) s after the start" >&2
    keys ctrl+q
    expect_exit 0
}
