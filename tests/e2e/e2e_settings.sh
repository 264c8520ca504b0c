#!/usr/bin/env bash
# Settings chosen with the real mouse and keyboard are saved to disk byte for byte, and
# shape the next game's board: 8 columns by 5 rows.
source "$(dirname "$0")/harness.sh"
start_x
start_pivro
main=$(wait_window Pivro 443x394)

click_settings "$main"
dialog=$(wait_window "Paramètres" 536x340)
click_at "$dialog" $((24 + 18)) $((32 + 16 + 3 * 17 + 8))   # columns: item "8"
click_at "$dialog" $((248 + 18)) $((32 + 16 + 0 * 17 + 8))  # rows: item "5"
click_at "$dialog" 220 186                      # the question count
xdotool key ctrl+a BackSpace
xdotool type --delay 30 "3"
click_at "$dialog" 484 300                      # OK
file=$(settings_file)
wait_file "$file" '8\r\n5\r\n3\r\n50\r\n'
wait_no_window "Paramètres"

click_start "$main"
game=$(wait_window Pivro 815x637)
board_of_8_by_5() {
    local shot=$E2E_DIR/board.png c=80 L=87 T=91 k u
    shoot "$game" "$shot"
    # 815 x 637 with 8 columns and 5 rows: c = nearest(79.5) = 80, L = 87, T = 91.
    for k in 0 1 2 3 4 5 6 7 8; do expect_pixel "$shot" $((L + k * c)) $((T + 2 * c + 40)) "0,0,0"; done
    for k in 0 1 2 3 4 5; do expect_pixel "$shot" $((L + 4 * c + 40)) $((T + k * c)) "0,0,0"; done
    for u in 1 2 3 4 5 6 7; do expect_pixel "$shot" $((L + u * c + 5)) $((T + 2 * c + 5)) "166,202,240"; done
    [ "$(pixel "$shot" $((L + 8 * c + 5)) $((T + 2 * c + 5)))" != "166,202,240" ] || fail "a ninth column is drawn"
    [ "$(pixel "$shot" $((L + 40)) $((T + 5 * c + 5)))" != "166,202,240" ] || fail "a sixth row is drawn"
}
eventually board_of_8_by_5

close_window "$game"
wait_no_window Pivro 815x637
close_window "$main"
wait_exit 5
echo "e2e settings: passed"
