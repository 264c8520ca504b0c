#!/usr/bin/env bash
# At a device pixel ratio of 2 the windows are twice as large and the board stays sharp:
# its lines are exactly two device pixels of pure black, with no blended pixels beside them.
source "$(dirname "$0")/harness.sh"
start_x 2560x1600
PIVRO_SCALE=2 start_pivro
main=$(wait_window Pivro 886x788)
click_at "$main" $((364 * 2)) $((368 * 2))                # "Commencer"
game=$(wait_window Pivro 1630x1274)
sharp_lines() {
    local shot=$E2E_DIR/hidpi.png c=62 L=221 T=74 x y k
    shoot "$game" "$shot"
    # 815 x 637 device-independent pixels, 6 x 7: cells of 62, the board at x 221 and y 74; row 3 (empty) crossed at mid-height.
    y=$(( (T + 2 * c + c / 2) * 2 ))
    for k in 1 2 3 4 5; do
        x=$(( (L + k * c) * 2 ))
        expect_pixel "$shot" $x $y "0,0,0"
        expect_pixel "$shot" $((x + 1)) $y "0,0,0"
        expect_pixel "$shot" $((x - 1)) $y "166,202,240"
        expect_pixel "$shot" $((x + 2)) $y "166,202,240"
    done
}
eventually sharp_lines
close_window "$game"
wait_no_window Pivro 1630x1274
close_window "$main"
wait_exit 5
echo "e2e high-density screen: passed"
