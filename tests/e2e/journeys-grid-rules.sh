# Journeys of the grid's editing rules: number cells that refuse what they cannot take, and
# columns the user resizes by their headings' edges; sourced by journeys.sh.

# Prints "left top right bottom" of the selection's outline in the window, read from the
# window's pixels (the outline is the one strongly blue thing a fresh window shows); nothing
# when there is none.
grid_rules_outline_box() {
    local dump
    dump=$(mktemp "$work/window.XXXXXX")
    timeout 10 xwd -silent -id "$1" >"$dump" || return 1
    python3 - "$dump" <<'EOF'
import struct, sys
data = open(sys.argv[1], 'rb').read()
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
box = None
for y in range(height):
    row = pixels[y * bytes_per_line:(y + 1) * bytes_per_line]
    for x in range(width):
        value = int.from_bytes(row[4 * x:4 * x + 4], order)
        if channel(value, blue_mask) - channel(value, red_mask) > 100:
            box = (x, y, x, y) if box is None else (min(box[0], x), min(box[1], y), max(box[2], x), max(box[3], y))
if box is None:
    sys.exit(1)
print(*box)
EOF
}

# Waits until the outline's right edge lies at the x given second (give or take a pixel); fails
# with what it saw otherwise.
grid_rules_wait_for_outline_right() {
    local box="" right
    for _ in $(seq 50); do
        box=$(grid_rules_outline_box "$1" 2>/dev/null || true)
        right=$(printf '%s' "$box" | cut -d' ' -f3)
        [ -n "$right" ] && [ $((right - $2)) -le 1 ] && [ $(($2 - right)) -le 1 ] && return 0
        sleep 0.1
    done
    fail "the outline lies at '$box' (left top right bottom), its right edge not at $2"
}

# A letter typed into a number cell is refused as it is typed while the digits around it stay;
# a spreadsheet's cell with a decimal comma pasted onto a decimal cell is its number, and typing
# reads the comma the same way.
journey_number_cells_refuse_what_they_cannot_take() {
    fresh_user number-cells
    printf '[{"n":77,"p":2.5}]' >"$files/Numbers.json"
    local window
    open_file_window "$files/Numbers.json"
    type_text "1x23"
    keys Return ctrl+s
    wait_for_bytes "$files/Numbers.json" '[{"n":123,"p":2.5}]'
    printf '7,5\n' | timeout 10 xclip -i -selection clipboard
    wait_for_clipboard '7,5'
    focus "$window"
    keys Up Right ctrl+v ctrl+s
    wait_for_bytes "$files/Numbers.json" '[{"n":123,"p":7.5}]'
    type_text "3,7,5"
    keys Return ctrl+s
    wait_for_bytes "$files/Numbers.json" '[{"n":123,"p":3.75}]'
    keys ctrl+q
    expect_exit 0
}

# Dragging the edge of the first heading widens its column and then narrows it; the outline of
# the selected first cell follows. Widths are no part of the file, which stays as it was.
journey_dragging_a_headings_edge_resizes_its_column() {
    fresh_user column-drag
    printf 'name,next\nwwwwwwwwwwwwwwwwwwww,b\n' >"$files/Wide.csv"
    local window
    open_file_window "$files/Wide.csv"
    local box left top right bottom
    for _ in $(seq 50); do
        box=$(grid_rules_outline_box "$window" 2>/dev/null || true)
        [ -n "$box" ] && break
        sleep 0.1
    done
    [ -n "$box" ] || fail "no outline around the first cell"
    read -r left top right bottom <<<"$box"
    # The heading row lies right above the first row and is as high as it.
    local y=$((top - (bottom - top + 1) / 2))
    local step
    for step in 0 50 100 150; do
        [ "$step" = 0 ] && timeout 10 xdotool mousemove --window "$window" "$right" "$y" mousedown 1
        timeout 10 xdotool mousemove --window "$window" $((right + step)) "$y"
        sleep 0.1
    done
    timeout 10 xdotool mouseup 1
    grid_rules_wait_for_outline_right "$window" $((right + 150))
    for step in 0 50 100; do
        [ "$step" = 0 ] && timeout 10 xdotool mousemove --window "$window" $((right + 150)) "$y" mousedown 1
        timeout 10 xdotool mousemove --window "$window" $((right + 150 - step)) "$y"
        sleep 0.1
    done
    timeout 10 xdotool mouseup 1
    grid_rules_wait_for_outline_right "$window" $((right + 50))
    keys ctrl+s
    wait_for_bytes "$files/Wide.csv" 'name,next\nwwwwwwwwwwwwwwwwwwww,b\n'
    keys ctrl+q
    expect_exit 0
}
