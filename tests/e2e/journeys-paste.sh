# Journeys of coravelle: pasting what another program copied; sourced by journeys.sh.

journey_a_spreadsheet_cell_pasted_into_a_json_number_stays_a_number() {
    fresh_user paste-number
    printf '[{"n":77,"s":"a"}]' >"$files/Numbers.json"
    open_file_window "$files/Numbers.json"
    # A spreadsheet copies a single cell with a line end after it.
    clipboard_from_elsewhere '88\n'
    focus "$window"
    keys ctrl+v ctrl+s
    wait_for_bytes "$files/Numbers.json" '[{"n":88,"s":"a"}]'
    # Letters do not read as a number: the cell keeps its number and nothing is left to save.
    clipboard_from_elsewhere 'x\r\n'
    focus "$window"
    keys ctrl+v ctrl+s
    sleep 0.5
    wait_for_bytes "$files/Numbers.json" '[{"n":88,"s":"a"}]'
    keys ctrl+q
    expect_exit 0
}
