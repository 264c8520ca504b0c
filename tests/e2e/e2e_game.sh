#!/usr/bin/env bash
# A proposal of the wrong length typed on the real keyboard: the error notice, closed with
# Enter; then row 1 holds only the given letter, row 2 has it pre-filled in red and the
# arrow points at row 2 — at two window sizes.
source "$(dirname "$0")/harness.sh"
start_x
start_pivro
main=$(wait_window Pivro 443x394)

# Prints "c L T g" for a client size and 6 columns by 7 rows (the default settings).
geometry() {
    python3 - "$1" "$2" <<'PY'
import sys
W, H = int(sys.argv[1]), int(sys.argv[2]); n, r = 6, 7
a = (W - 20) / (n + 2); b = (H - 200) / r
c = round(b if b <= a else a)          # Python rounds halves to even
half = lambda x: int(x / 2)
L = half(W - n * c); T = half((H - 200) - r * c) + 73
print(c, L, T, round(c * (1 - 91 / 107) / 2))
PY
}

check_board() {
    local game=$1 W=$2 H=$3 shot=$E2E_DIR/game-$2x$3.png c L T g u
    read -r c L T g < <(geometry "$W" "$H")
    shoot "$game" "$shot"
    for row in 0 1; do
        expect_pixel "$shot" $((L + 3)) $((T + row * c + 3)) "255,0,0"             # the given letter, in red
        for u in 1 2 3 4 5; do
            expect_pixel "$shot" $((L + u * c + 3)) $((T + row * c + 3)) "166,202,240"  # nothing else
        done
    done
    expect_pixel "$shot" $((L + 3)) $((T + 2 * c + 3)) "166,202,240"               # row 3 not filled yet
    # The arrow stands beside row 2 (dark red), no longer beside row 1 (the tiles' pale green).
    local ax=$((L - c / 2)) here there
    here=$(pixel "$shot" "$ax" $((T + c + c / 2)))
    there=$(pixel "$shot" "$ax" $((T + c / 2)))
    awk -v p="$here" 'BEGIN { split(p, v, ","); exit !(v[1] > v[2] + 40) }' || fail "no arrow beside row 2 ($here)"
    awk -v p="$there" 'BEGIN { split(p, v, ","); exit !(v[2] >= v[1]) }' || fail "arrow still beside row 1 ($there)"
}

propose_wrong_length() {
    local game=$1
    activate "$game"
    xdotool type --delay 30 "abc"
    xdotool key Return
    local notice
    notice=$(wait_window Erreur)
    activate "$notice"
    xdotool key Return
    wait_no_window Erreur
}

click_start "$main"
game=$(wait_window Pivro 815x637)
propose_wrong_length "$game"
eventually check_board "$game" 815 637

# Again in a new game, in a larger window.
close_window "$game"
wait_no_window Pivro 815x637
click_start "$main"
game=$(wait_window Pivro 815x637)
xdotool windowsize --sync "$game" 1000 700 2>/dev/null || xdotool windowsize "$game" 1000 700
game=$(wait_window Pivro 1000x700)
propose_wrong_length "$game"
eventually check_board "$game" 1000 700
close_window "$game"
wait_no_window Pivro 1000x700
close_window "$main"
wait_exit 5
echo "e2e game window: passed"
