#!/usr/bin/env bash
# The settings dialog from the real keyboard: Tab enters each radio group on its selected
# item and the arrow keys move the selection; Enter outside a button opens nothing; the
# groups are framed with their captions on the frame's line. Then the game window takes
# accented letters typed on the keyboard and pastes with Shift+Insert.
source "$(dirname "$0")/harness.sh"
start_x
start_pivro
main=$(wait_window Pivro 443x394)

click_settings "$main"
dialog=$(wait_window "Paramètres" 536x340)
xdotool windowactivate --sync "$dialog"
sleep 0.2
# The focus starts on OK. Columns 6 -> 8, rows 7 -> 5, then the question count.
xdotool key Tab Down Down Tab Up Up Tab ctrl+a 3
sleep 0.2
# Enter in the question count presses no button: no help window, the dialog stays open.
xdotool key Return
sleep 0.5
[ -z "$(xdotool search --onlyvisible --name '^Aide sur la difficulté de Pivro$' 2>/dev/null)" ] ||
    fail "Enter in the question count opened the help window"
[ -n "$(xdotool search --onlyvisible --name '^Paramètres$' 2>/dev/null)" ] || fail "Enter closed the dialog"

shot=$E2E_DIR/dialog.png
shoot "$dialog" "$shot"
# Each group's frame: a grey top line with a white one below, through the caption's middle,
# drawn on the yellow ground; the first item's circle below it.
for left in 24 248; do
    x=$((left + 170)) line=""
    for y in $(seq 32 50); do
        if [ "$(pixel "$shot" "$x" "$y")" = "128,128,128" ]; then line=$y; break; fi
    done
    [ -n "$line" ] || fail "no frame line for the group at $left"
    expect_pixel "$shot" "$x" $((line + 1)) "255,255,255"
    expect_pixel "$shot" "$x" $((line - 1)) "255,255,0"
    expect_pixel "$shot" "$left" 90 "128,128,128"
    [ $((line + 1)) -lt $((32 + 16)) ] || fail "the frame's top line crosses the first item"
done

click_at "$dialog" 484 300                      # OK
wait_no_window "Paramètres"
file=$(settings_file)
got=$(od -An -c "$file" | tr -s ' ')
want=$(printf '8\r\n5\r\n3\r\n50\r\n' | od -An -c | tr -s ' ')
[ "$got" = "$want" ] || fail "settings file holds [$got], expected [$want]"

# Back in the dialog, the focus is where the click on OK left it; Enter on a radio item opens
# nothing, Enter on the help button opens the help.
click_settings "$main"
dialog=$(wait_window "Paramètres" 536x340)
xdotool windowactivate --sync "$dialog"
sleep 0.2
xdotool key Tab Return                          # the column group
sleep 0.5
[ -z "$(xdotool search --onlyvisible --name '^Aide sur la difficulté de Pivro$' 2>/dev/null)" ] ||
    fail "Enter on a radio item opened the help window"
xdotool key shift+Tab shift+Tab Return          # back to OK, then round to "Aide"
help=$(wait_window "Aide sur la difficulté de Pivro" 632x409)
close_window "$help"
wait_no_window "Aide sur la difficulté de Pivro"
close_window "$dialog"
wait_no_window "Paramètres"

# The game, five letters a word, on a French keyboard. A proposal of the right length passes
# the length test: no error notice. The accented letters were dropped before, and so cost a
# row for the length.
printf '5\r\n5\r\n3\r\n50\r\n' >"$file"
click_start "$main"
game=$(wait_window Pivro 815x637)

# Proposes what the keys below type; fails on an error notice, closes a win's notice.
propose() {
    xdotool windowactivate --sync "$game"
    sleep 0.2
    "$@"
    xdotool key Return
    sleep 1
    [ -z "$(xdotool search --onlyvisible --name '^Erreur$' 2>/dev/null)" ] || fail "refused: $*"
    local won
    won=$(xdotool search --onlyvisible --name '^Information$' 2>/dev/null | head -n1 || true)
    if [ -n "$won" ]; then xdotool windowactivate --sync "$won"; xdotool key Return; wait_no_window Information; fi
}
setxkbmap -layout fr                                  # an AZERTY keyboard
# Enter held for a second on a wrong proposal: one notice, left open by the key's repeats.
xdotool windowactivate --sync "$game"
sleep 0.2
xdotool type "ab"
xdotool keydown Return
sleep 1.2
xdotool keyup Return
sleep 0.3
notice=$(xdotool search --onlyvisible --name '^Erreur$' 2>/dev/null || true)
[ "$(echo "$notice" | grep -c .)" -eq 1 ] || fail "a held Enter left $(echo "$notice" | grep -c .) error notices open"
xdotool windowactivate --sync "$notice"
xdotool key Return
wait_no_window Erreur
sleep 0.5
[ -z "$(xdotool search --onlyvisible --name '^Erreur$' 2>/dev/null)" ] || fail "the held Enter submitted again"
propose xdotool type --delay 40 "élève"               # é and è are keys of their own: ELEVE
propose xdotool key t dead_circumflex e t e s         # ê from the dead key: TETES
propose xdotool type --delay 40 "œufs"                # OEUFS
# TE copied with Ctrl+Insert and pasted back with Shift+Insert, then S: TETES.
propose eval 'xdotool key t dead_circumflex e shift+Home ctrl+Insert End shift+Insert s'

close_window "$game"
wait_no_window Pivro 815x637
close_window "$main"
wait_exit 5
echo "e2e settings keys: passed"
