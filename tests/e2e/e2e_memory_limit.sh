#!/usr/bin/env bash
# Under an address-space limit (ulimit -v), a window whose picture cannot be had: the game
# window, enlarged on a large screen to a size whose picture (some 90 MB, in shared memory or
# not) is past the limit, while the rest of the program keeps what it had. The program must
# not paint into what it did not get: it says once that the window stays blank, goes on, draws
# the board again once the window is back to its size, and ends normally. The limit is the
# program's own peak, measured in a first run without a limit through the same steps, with
# room to spare for everything but that picture.
source "$(dirname "$0")/harness.sh"
source "$(dirname "$0")/hostile.sh"
# ldd's whole output read: grep -q stops at the first match, and ldd, writing on, would fail
# with a broken pipe and, under pipefail, the test with it.
if [[ $(ldd "${PIVRO:?}") == *libasan* ]]; then
    echo "the address sanitizer reserves terabytes of address space: no limit can be set; skipped"
    exit 77
fi
start_x 4800x4800
pivro_environment
# One malloc arena: each thread's own would reserve 64 MB of address space that the run
# without a limit counts in its peak, and the run under the limit does without.
export MALLOC_ARENA_MAX=1
mkdir -p "$(dirname "$(settings_file)")"
printf '8\r\n5\r\n3\r\n20\r\n' >"$(settings_file)"

# The steps: the settings saved in the dialog, then "Commencer"; prints the game window.
settings_then_game() {
    local main dialog
    main=$(wait_window Pivro 443x394)
    click_settings "$main"
    dialog=$(wait_window "Paramètres" 536x340)
    activate "$dialog"
    click_at "$dialog" 484 300  # OK
    wait_no_window "Paramètres"
    click_start "$main"
    wait_window Pivro 815x637
}

# The settings file's board, 8 columns by 5 rows, drawn in the game window.
expect_board() {
    local shot=$E2E_DIR/board.png c=80 L=87 T=91
    shoot "$1" "$shot"
    expect_pixel "$shot" $((L + 7 * c + 5)) $((T + 4 * c + 5)) "166,202,240"
}

QT_QPA_PLATFORM=xcb "$PIVRO" >"$E2E_DIR/pivro.log" 2>&1 &
APP_PID=$!
game=$(settings_then_game)
eventually expect_board "$game"
peak=$(awk '/^VmPeak:/ {print $2}' "/proc/$APP_PID/status")
main=$(wait_window Pivro 443x394)
close_window "$game"
wait_no_window Pivro 815x637
close_window "$main"
wait_exit 5
limit=$((peak + 40 * 1024))
echo "peak without a limit: $peak KiB; limit: $limit KiB"

(ulimit -v "$limit" && exec env QT_QPA_PLATFORM=xcb "$PIVRO") >"$E2E_DIR/pivro.log" 2>&1 &
APP_PID=$!
game=$(settings_then_game)
eventually expect_board "$game"
xdotool windowsize "$game" 4700 4600
for _ in $(seq 600); do
    grep -q "^pivro : mémoire insuffisante pour dessiner une fenêtre" "$E2E_DIR/pivro.log" && break
    kill -0 "$APP_PID" 2>/dev/null || break
    sleep 0.05
done
kill -0 "$APP_PID" 2>/dev/null || { wait "$APP_PID" && status=0 || status=$?; APP_PID=""; fail "the enlarged window ended the program ($status)"; }
grep -q "^pivro : mémoire insuffisante pour dessiner une fenêtre" "$E2E_DIR/pivro.log" || fail "the enlarged window was never found without its picture"
echo "ulimit -v $limit: the enlarged game window has no picture, and the program goes on"
xdotool windowsize "$game" 815 637
eventually expect_board "$game"
echo "back to its size, the board is drawn again"
main=$(wait_window Pivro 443x394)
close_window "$game"
wait_no_window Pivro 815x637
close_window "$main"
wait_exit 5
[ "$(grep -c "^pivro : " "$E2E_DIR/pivro.log")" -eq 1 ] || fail "more than one line of the program's: $(grep "^pivro : " "$E2E_DIR/pivro.log")"
echo "e2e memory limit: passed"
