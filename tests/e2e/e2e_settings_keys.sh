#!/usr/bin/env bash
# The settings dialog from the real keyboard: Tab enters each radio group on its selected
# item and the arrow keys move the selection; Enter outside a button opens nothing; the
# groups are framed with their captions on the frame's line. Then the game window takes
# accented letters typed on the keyboard and pastes with Shift+Insert.
source "$(dirname "$0")/harness.sh"
start_x
french_keyboard                                 # AZERTY, with œ on AltGr+O
start_pivro
main=$(wait_window Pivro 443x394)

click_settings "$main"
dialog=$(wait_window "Paramètres" 536x340)
activate "$dialog"
# The focus starts on OK. Columns 6 -> 8, rows 7 -> 5, then the question count.
wait_settings_focus "$dialog" ok "the settings dialog opened without the focus on OK"
settings_key "$dialog" Tab columns6
settings_key "$dialog" Down columns7
settings_key "$dialog" Down columns8
settings_key "$dialog" Tab rows7
settings_key "$dialog" Up rows6
settings_key "$dialog" Up rows5
settings_key "$dialog" Tab field
xdotool key ctrl+a 3
# Enter in the question count presses no button: the click on OK after it (handled after
# it) closes the dialog, which a help window opened by Enter would have kept open.
xdotool key Return

# Each group's frame: a grey top line with a white one below, through the caption's middle,
# drawn on the yellow ground; the first item's circle below it.
group_frames() {
    local shot=$E2E_DIR/dialog.png left x line y
    shoot "$dialog" "$shot"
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
}
eventually group_frames

click_at "$dialog" 484 300                      # OK
file=$(settings_file)
wait_file "$file" '8\r\n5\r\n3\r\n50\r\n'
wait_no_window "Paramètres"
[ -z "$(xdotool search --onlyvisible --name '^Aide sur la difficulté de Pivro$' 2>/dev/null)" ] ||
    fail "Enter in the question count opened the help window"

# Back in the dialog, the focus is where the click on OK left it; Enter on a radio item opens
# nothing (the click on OK after it saves and closes), Enter on the help button opens the help.
rm -f "$file"
click_settings "$main"
dialog=$(wait_window "Paramètres" 536x340)
activate "$dialog"
xdotool key Tab Return                          # the column group
click_at "$dialog" 484 300                      # OK: no file, so the dialog's own values
wait_file "$file" '6\r\n7\r\n10\r\n50\r\n'
wait_no_window "Paramètres"
[ -z "$(xdotool search --onlyvisible --name '^Aide sur la difficulté de Pivro$' 2>/dev/null)" ] ||
    fail "Enter on a radio item opened the help window"
click_settings "$main"
dialog=$(wait_window "Paramètres" 536x340)
activate "$dialog"
xdotool key shift+Tab Return                    # from OK back to "Aide"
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

# The field's picture, empty: what it shows once a proposal has been taken.
field_empty() {
    local shot=$E2E_DIR/field.png dark
    "$IM_IMPORT" -window "$game" -crop 113x24+243+581 +repage "$shot"
    # The caret may blink in it: no more than two columns of dark pixels.
    dark=$("$IM_CONVERT" "$shot" -colorspace Gray -threshold 50% -negate -scale "113x1!" -threshold 0 \
        -format "%[fx:int(mean * w + 0.5)]" info:)
    [ "$dark" -le 2 ] || fail "the field still holds text ($dark dark columns)"
}

# Proposes what the keys below type; fails on an error notice, closes a win's notice. The
# proposal is taken once the field is empty again, or a notice opens.
propose() {
    activate "$game"
    "$@"
    xdotool key Return
    local notice=""
    for _ in $(seq 300); do
        notice=$(xdotool search --onlyvisible --name '^(Erreur|Information)$' 2>/dev/null | head -n1 || true)
        [ -n "$notice" ] && break
        (field_empty) >/dev/null 2>&1 && break
        sleep 0.1
    done
    [ -z "$(xdotool search --onlyvisible --name '^Erreur$' 2>/dev/null)" ] || fail "refused: $*"
    if [ -n "$notice" ]; then activate "$notice"; xdotool key Return; wait_no_window Information; fi
    eventually field_empty
}
# Enter held for a second on a wrong proposal: one notice, left open by the key's repeats.
activate "$game"
xdotool type "ab"
xdotool keydown Return
sleep 1.2                                             # held past the server's repeat delay
xdotool keyup Return
notice=$(wait_window Erreur)
activate "$notice"
xdotool key Return
wait_no_window Erreur
# The proposal after it is judged on its own: the held Enter submitted nothing more.
propose xdotool type --delay 40 "élève"               # é and è are keys of their own: ELEVE
propose xdotool key t dead_circumflex e t e s         # ê from the dead key: TETES
propose xdotool type --delay 40 "œufs"                # œ on AltGr+O: OEUFS
# TE copied with Ctrl+Insert and pasted back with Shift+Insert, then S: TETES.
propose eval 'xdotool key t dead_circumflex e shift+Home ctrl+Insert End shift+Insert s'

close_window "$game"
wait_no_window Pivro 815x637
close_window "$main"
wait_exit 5
echo "e2e settings keys: passed"
