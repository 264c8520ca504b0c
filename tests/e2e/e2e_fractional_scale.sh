#!/usr/bin/env bash
# At fractional device pixel ratios (QT_SCALE_FACTOR 1.25 and 1.5, QT_SCREEN_SCALE_FACTORS,
# an Xft.dpi of 144) the board is drawn at the screen's resolution: across a row and down a
# column of empty cells every grid line is as wide as the others (the board's right and
# bottom edges twice as wide, a line and the outline side by side), and nothing but pure
# black and pure sky blue lies between them.
source "$(dirname "$0")/harness.sh"
start_x 1600x1200

BLACK="0,0,0" SKY="166,202,240"

# The runs of colour along a line of an image, one "colour length" a line: the pure black
# and sky-blue pixels keep their colour, every other pixel is "other".
runs() {
    local file=$1 crop=$2
    "$IM_CONVERT" "$file" -crop "$crop" +repage -depth 8 txt:- |
        awk -F'[()]' -v black="$BLACK" -v sky="$SKY" 'NR > 1 {
            c = $2; gsub(/ /, "", c); sub(/,255$/, "", c)
            k = (c == black) ? "black" : (c == sky) ? "sky" : "other"
            if (k == last) n++; else { if (last != "") print last, n; last = k; n = 1 } }
            END { print last, n }'
}

# Checks the grid along one line: cells + 1 black runs, all of one width but the last (twice
# as wide), sky blue between them and nothing else from the first line to the last.
check_lines() {
    local what=$1 file=$2 crop=$3 cells=$4 width=$5 grid widths
    grid=$(runs "$file" "$crop" | awk '$1 == "black" { seen = 1 } seen' | tac | awk '$1 == "black" { seen = 1 } seen' | tac)
    widths=$(echo "$grid" | awk '$1 == "black" { printf "%s ", $2 }')
    echo "$what: grid lines ${widths}px wide; between them $(echo "$grid" | awk '$1 != "black" { printf "%s %s, ", $1, $2 }')"
    local expected
    expected=$(awk -v n="$cells" -v w="$width" 'BEGIN { for (i = 0; i < n; i++) printf "%d ", w; printf "%d ", 2 * w }')
    if [ "$widths" != "$expected" ] || echo "$grid" | grep -q '^other'; then
        cp "$file" "$ARTIFACTS/$SCENARIO-$(basename "$file")"
        fail "$what: grid lines of ${widths}px, expected ${expected}, with only sky blue between them"
    fi
}

# One environment: the game window opened at the given device pixel ratio, its board
# measured across its third row and down its third column. Default settings: 6 x 7 cells on the
# 815 x 637 client area: cells of 62, the board at x 221 and y 74, in device-independent pixels.
check_ratio() {
    local what=$1 ratio=$2 line=$3 main game shot size y x
    start_pivro
    main=$(wait_window Pivro "$(scaled "$ratio" 443)x$(scaled "$ratio" 394)")
    click_at "$main" "$(scaled "$ratio" 364)" "$(scaled "$ratio" 368)"  # "Commencer"
    game=$(wait_other_window Pivro "$main")
    # Through the middle of the third row and of the third column: empty cells (only the
    # first cell holds a letter, the given one). Until the board is painted there are no
    # grid lines to measure.
    board_lines() {
        shot=$E2E_DIR/board-${what// /-}.png
        shoot "$game" "$shot"
        y=$(scaled "$ratio" 229) x=$(scaled "$ratio" 376)
        check_lines "$what, across a row" "$shot" "$(client_size "$game" | cut -dx -f1)x1+0+$y" 6 "$line"
        check_lines "$what, down a column" "$shot" "1x$(scaled "$ratio" 560)+$x+0" 7 "$line"
    }
    eventually board_lines
    size=$(client_size "$game")
    close_window "$game"
    wait_no_window Pivro "$size"
    close_window "$main"
    wait_exit 10
}

PIVRO_SCALE=1.25 check_ratio "QT_SCALE_FACTOR 1.25" 1.25 1
PIVRO_SCALE=1.5 check_ratio "QT_SCALE_FACTOR 1.5" 1.5 2
QT_SCREEN_SCALE_FACTORS=1.25 check_ratio "QT_SCREEN_SCALE_FACTORS 1.25" 1.25 1
# The desktop's font resolution, as desktops without a scale setting of their own give it.
xprop -root -format RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "Xft.dpi:	144"
check_ratio "Xft.dpi 144" 1.5 2
echo "e2e fractional scale: passed"
