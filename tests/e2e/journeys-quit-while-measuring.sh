# Journeys that end the program as soon as a very wide table shows, while its columns are still
# being measured on workers.

# Writes a CSV file of the number of columns given: the headings and two rows of numbers.
write_wide_csv() {
    python3 -c 'import sys
columns = range(int(sys.argv[2]))
with open(sys.argv[1], "w") as out:
    out.write(",".join("c%d" % column for column in columns) + "\n")
    for row in range(2):
        out.write(",".join(str(column + row) for column in columns) + "\n")' "$1" "$2"
}

# Fails when the program's output holds a sanitizer's report (a sanitized build writes one there).
expect_no_sanitizer_report() {
    ! grep -qE 'runtime error|Sanitizer' "$work/app.log" ||
        fail "the program's output holds a sanitizer's report ($1)"
}

# Ctrl+Q, the window system's close and SIGTERM, each sent at once: the program ends cleanly.
journey_the_program_ends_cleanly_while_measuring_columns() {
    fresh_user quit-while-measuring
    write_wide_csv "$files/Wide.csv" 30000
    local window
    open_file_window "$files/Wide.csv"
    keys ctrl+q
    expect_exit 0
    expect_no_sanitizer_report "Ctrl+Q"
    start_program "$files/Wide.csv"
    window=$(wait_for_window '^Wide\.csv')
    [ -n "$window" ] || fail "no window for the file the second time"
    ask_window_system_to_close "$window"
    expect_exit 0
    expect_no_sanitizer_report "the window closed"
    start_program "$files/Wide.csv"
    [ -n "$(wait_for_window '^Wide\.csv')" ] || fail "no window for the file the third time"
    kill -TERM "$app_pid"
    expect_exit 143
    expect_no_sanitizer_report "SIGTERM"
}
