#!/usr/bin/env bash
# Under a file-size limit of 0 (ulimit -f 0), OK in the settings dialog cannot write the file:
# the program shows "Impossible d'enregistrer les paramètres !" instead of dying of SIGXFSZ,
# the old file is kept whole, and the next game still reads it (8 columns by 5 rows).
source "$(dirname "$0")/harness.sh"
source "$(dirname "$0")/hostile.sh"
start_x
pivro_environment
mkdir -p "$(dirname "$(settings_file)")"
printf '8\r\n5\r\n3\r\n20\r\n' >"$(settings_file)"
(ulimit -f 0 && exec env QT_QPA_PLATFORM=xcb "${PIVRO:?}") >"$E2E_DIR/pivro.log" 2>&1 &
APP_PID=$!
main=$(wait_window Pivro 443x394)

click_settings "$main"
dialog=$(wait_window "Paramètres" 536x340)
wait_settings_focus "$dialog" ok "the settings dialog opened without the focus on OK"
click_at "$dialog" $((24 + 18)) $((32 + 16 + 0 * 17 + 8))  # columns: item "5", a change to save
wait_settings_focus "$dialog" columns5 "the click on the columns' item 5 did not reach it"
click_at "$dialog" 484 300                                  # OK
notice=$(wait_other_window Erreur "$main" "$dialog")
echo "OK under ulimit -f 0: the error notice opened"
kill -0 "$APP_PID" 2>/dev/null || fail "the program ended"
xdotool windowactivate --sync "$notice" 2>/dev/null || true
xdotool key Return
wait_unmapped "$notice" "the notice"
wait_no_window "Paramètres"
got=$(od -An -c "$(settings_file)" | tr -s ' ')
want=$(printf '8\r\n5\r\n3\r\n20\r\n' | od -An -c | tr -s ' ')
[ "$got" = "$want" ] || fail "settings file holds [$got], expected the old [$want]"
leftovers=$(ls -A "$(dirname "$(settings_file)")")
[ "$leftovers" = "paramètres.txt" ] || fail "beside the settings file: $leftovers"

# The game goes on, from the old file: 8 columns by 5 rows make an 815 x 637 window's board.
click_start "$main"
game=$(wait_window Pivro 815x637)
board_of_8_by_5() {
    local shot=$E2E_DIR/board.png c=80 L=87 T=91
    shoot "$game" "$shot"
    expect_pixel "$shot" $((L + 7 * c + 5)) $((T + 4 * c + 5)) "166,202,240"   # the 8th column, 5th row
    [ "$(pixel "$shot" $((L + 8 * c + 5)) $((T + 2 * c + 5)))" != "166,202,240" ] || fail "a ninth column is drawn"
}
eventually board_of_8_by_5
close_window "$game"
wait_no_window Pivro 815x637
close_window "$main"
wait_exit 5
echo "e2e file size limit: passed"
