#!/usr/bin/env bash
# Windows open in the middle of the screen as the player sees them, frame and title bar
# included; the help window shows its whole text, clear of its OK button, as it opens.
source "$(dirname "$0")/harness.sh"
start_x
start_pivro
main=$(wait_window Pivro 443x394)
eventually expect_centred "$main" "main window"

click_settings "$main"
settings=$(wait_window "Paramètres" 536x340)
eventually expect_centred "$settings" "settings dialog"

click_at "$settings" 96 244                     # "Aide"
help=$(wait_window "Aide sur la difficulté de Pivro" 632x409)
eventually expect_centred "$help" "help window"
help_text() {
    local shot=$E2E_DIR/help.png bands lines last
    shoot "$help" "$shot"
    # Left of the OK button (488..593 by 360..393): one band of dark rows per line of text.
    bands=$(dark_bands "$shot" 2 480)
    lines=$(echo "$bands" | wc -l)
    last=$(echo "$bands" | tail -n1)
    echo "help window: $lines lines of text visible, the last at rows ${last/ /..}"
    # Thirteen lines, none broken again, the last one whole above the box's lower edge.
    if [ "$lines" -ne 13 ] || [ "${last#* }" -ge 406 ]; then
        cp "$shot" "$ARTIFACTS/$SCENARIO-help.png"
        fail "help text: $lines lines visible (13 expected), the last at rows $last"
    fi
}
eventually help_text
close_window "$help"
wait_no_window "Aide sur la difficulté de Pivro"
close_window "$settings"
wait_no_window "Paramètres"

click_start "$main"
game=$(wait_window Pivro 815x637)
eventually expect_centred "$game" "game window"
close_window "$game"
wait_no_window Pivro 815x637

close_window "$main"
wait_exit 5
echo "e2e placement: passed"
