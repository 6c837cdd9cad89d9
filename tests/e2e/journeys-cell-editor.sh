# Journeys of an open cell editor; sourced by journeys.sh.
# ctest limit: 840 s (its 5 journeys took 257 s at a load of 31 to 37 on 8 cores)

# A typed number that does not read stays in its editor when the file is saved: the save writes
# the cell's old number, and the mended text is stored and saved as usual.
journey_an_unreadable_number_stays_in_its_editor_through_a_save() {
    fresh_user unreadable-number
    printf '[{"n":77,"s":"a"}]' >"$files/Typed.json"
    open_file_window "$files/Typed.json"
    type_text "1-"
    keys ctrl+s
    sleep 0.5
    wait_for_bytes "$files/Typed.json" '[{"n":77,"s":"a"}]'
    keys BackSpace Return ctrl+s
    wait_for_bytes "$files/Typed.json" '[{"n":1,"s":"a"}]'
    keys ctrl+q
    expect_exit 0
}

# A spreadsheet cell pasted into the open editor of a number cell gives its number: the line
# end after it is dropped.
journey_a_spreadsheet_cell_pasted_into_an_open_number_editor() {
    fresh_user editor-paste
    printf '[{"n":77,"s":"a"}]' >"$files/Pasted.json"
    open_file_window "$files/Pasted.json"
    clipboard_from_elsewhere '88\n'
    focus "$window"
    keys F2 ctrl+a ctrl+v Return ctrl+s
    wait_for_bytes "$files/Pasted.json" '[{"n":88,"s":"a"}]'
    keys ctrl+q
    expect_exit 0
}

# Right at the end of the edited text and Left at its start keep the edit and move on, as Tab and
# Shift+Tab do; inside the text they move the caret. A number that does not read stays in its
# editor at Right, as it does at Tab.
journey_right_at_the_end_and_left_at_the_start_move_to_the_next_cell() {
    fresh_user arrows-at-the-ends
    printf '[{"n":77,"s":"a","t":"c"}]' >"$files/Arrows.json"
    open_file_window "$files/Arrows.json"
    type_text "1-"
    keys Right
    # Still in the editor, which Ctrl+W does not close either: the window stays and asks nothing.
    keys ctrl+w
    sleep 0.5
    [ -n "$(wait_for_window '^Arrows\.json')" ] || fail "Ctrl+W closed the window with the editor open"
    no_window_titled '^Do you want to save' || fail "Ctrl+W asked about saving a window that stays"
    # The mended number goes in at the next Right, which moves on to s.
    keys BackSpace Right
    # Inside the text Left and Right move the caret: "a" becomes "a2x".
    keys F2
    type_text "x"
    keys Left
    type_text "2"
    keys Right Right
    # Now on t: Left inside the text, then Left at its start goes back to s.
    type_text "q"
    keys Left Left F2
    type_text "9"
    keys Return ctrl+s
    wait_for_bytes "$files/Arrows.json" '[{"n":1,"s":"a2x9","t":"q"}]'
    keys ctrl+q
    expect_exit 0
}

# Left over a selection that begins at the text's start ends the edit and goes back a cell, as
# Shift+Tab does, even with the whole text selected; the key typed next goes into that cell.
journey_left_over_a_selection_from_the_start_goes_back_a_cell() {
    fresh_user left-over-selection
    printf 'one,two\nabc,xyz\n' >"$files/Left.csv"
    open_file_window "$files/Left.csv"
    keys Tab F2 ctrl+a Left
    type_text "Q"
    keys Return ctrl+s
    wait_for_text "$files/Left.csv" 'Q,xyz'
    grep -qF 'Qxyz' "$files/Left.csv" && fail "Left kept the edit of xyz open: $(cat "$files/Left.csv")"
    keys ctrl+q
    expect_exit 0
}

# Prints "left top right bottom" of the text's ink (what is dark and not the outline's blue)
# inside the box given second, "left top right bottom" of the selected cell's outline, read from
# the window's pixels; nothing when there is none.
cell_editor_text_ink() {
    local dump
    dump=$(mktemp "$work/window.XXXXXX")
    timeout 10 xwd -silent -id "$1" >"$dump" || return 1
    python3 - "$dump" $2 <<'PYTHON'
import struct, sys
data = open(sys.argv[1], 'rb').read()
left, top, right, bottom = (int(value) for value in sys.argv[2:6])
fields = struct.unpack('>25I', data[:100])
header_size, width, height, byte_order = fields[0], fields[4], fields[5], fields[7]
bits_per_pixel, bytes_per_line = fields[11], fields[12]
red_mask, green_mask, blue_mask, colours = fields[14], fields[15], fields[16], fields[19]
if bits_per_pixel != 32:
    sys.exit('a window of %d bits per pixel' % bits_per_pixel)
pixels = data[header_size + 12 * colours:]
order = 'little' if byte_order == 0 else 'big'
def channel(value, mask):
    shift = (mask & -mask).bit_length() - 1
    return (value & mask) >> shift
ink = None
# Inside the outline, which is 2 pixels wide.
for y in range(top + 3, bottom - 2):
    for x in range(left + 3, min(right - 2, width)):
        value = int.from_bytes(pixels[y * bytes_per_line + 4 * x:y * bytes_per_line + 4 * x + 4], order)
        r, g, b = channel(value, red_mask), channel(value, green_mask), channel(value, blue_mask)
        if b - r <= 100 and (r * 11 + g * 16 + b * 5) // 32 < 128:
            ink = (x, y, x, y) if ink is None else (min(ink[0], x), min(ink[1], y), max(ink[2], x), max(ink[3], y))
if ink is None:
    sys.exit(1)
print(*ink)
PYTHON
}

# F2 on the selected cell opens its editor with the text's ink where the cell showed it (the
# caret blinks: its dark phase is waited out), and Escape closes it again.
cell_editor_expect_text_in_place() {
    local outline before="" now=""
    outline=$(grid_rules_outline_box "$window" || true)
    [ -n "$outline" ] || fail "no selected cell showed ($1)"
    before=$(cell_editor_text_ink "$window" "$outline" || true)
    [ -n "$before" ] || fail "no text showed in the selected cell ($1)"
    keys F2
    for _ in $(seq 100); do
        now=$(cell_editor_text_ink "$window" "$outline" 2>/dev/null || true)
        [ "$now" = "$before" ] && break
        sleep 0.1
    done
    [ "$now" = "$before" ] || fail "the editor of $1 shows its text at '$now' (left top right bottom), the cell at $before"
    keys Escape
}

# Right-to-left text, a text with tabs and one in a fallback font open in their editors where the
# cells showed them, the first in a column as wide as columns get.
journey_the_editor_shows_the_text_where_the_cell_showed_it() {
    fresh_user editor-text-in-place
    local wide
    wide=$(printf 'w%.0s' $(seq 400))
    printf '[{"r":"שלום עולם","t":"a\\tb\\tc","c":"漢字 kanji"},{"r":"%s","t":"","c":""}]' "$wide" >"$files/Texts.json"
    cp "$files/Texts.json" "$files/Texts.before.json"
    open_file_window "$files/Texts.json"
    cell_editor_expect_text_in_place "the right-to-left text"
    keys Right
    cell_editor_expect_text_in_place "the text with tabs"
    keys Right
    cell_editor_expect_text_in_place "the text in a fallback font"
    keys ctrl+q
    expect_exit 0
    cmp -s "$files/Texts.json" "$files/Texts.before.json" || fail "the file changed: $(cat "$files/Texts.json")"
}
