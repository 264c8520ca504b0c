#!/usr/bin/env bash
# Under a dark desktop palette (qt6ct's "darker" scheme with the Fusion style) the windows
# drawn on their own grounds look as on the light desktop: the main window and the settings
# dialog pixel for pixel, the game window's labels, proposal field and button too, and the
# board's letters stay black.
source "$(dirname "$0")/harness.sh"
start_x

# "darkest lightest" pixels ("R,G,B R,G,B") of a region of an image.
extremes() {
    "$IM_CONVERT" "$1" -crop "$2" +repage -depth 8 txt:- |
        awk -F'[()]' 'NR > 1 { split($2, c, ","); s = c[1] + c[2] + c[3]
            if (min == "" || s < min) { min = s; dark = c[1] "," c[2] "," c[3] }
            if (max == "" || s > max) { max = s; light = c[1] "," c[2] "," c[3] } }
            END { print dark, light }'
}

# Screenshots of the three windows, a word typed into the game's field and the focus moved
# on to its OK button, so that no blinking cursor shows.
shoot_windows() {
    local tag=$1 main settings game
    xdotool mousemove --sync 0 0  # both runs start with the pointer away, no button lit under it
    start_pivro
    main=$(wait_window Pivro 443x394)
    eventually painted "$main" "$E2E_DIR/main-$tag.png" 440 390 "255,0,0"            # the red ground
    click_settings "$main"
    settings=$(wait_window "Paramètres" 536x340)
    eventually painted "$settings" "$E2E_DIR/settings-$tag.png" 24 90 "128,128,128"  # a group's frame
    close_window "$settings"
    wait_no_window "Paramètres"
    click_start "$main"
    game=$(wait_window Pivro 815x637)
    activate "$game"
    xdotool type balle
    xdotool key Tab
    eventually settled "$game" "$E2E_DIR/game-$tag.png"
    close_window "$game"
    wait_no_window Pivro 815x637
    close_window "$main"
    wait_exit 5
}

# A screenshot of a window once it shows this pixel.
painted() {
    shoot "$1" "$2"
    expect_pixel "$2" "$3" "$4" "$5"
}

# A screenshot of the game window once the word is in the field, the focus has moved on to OK
# and the window has stopped changing: the same picture twice in a row.
settled() {
    local again=$E2E_DIR/settled.png dark
    shoot "$1" "$2"
    dark=$("$IM_CONVERT" "$2" -crop 113x24+243+581 +repage -colorspace Gray -threshold 50% -negate -scale "113x1!" \
        -threshold 0 -format "%[fx:int(mean * w + 0.5)]" info:)
    [ "$dark" -ge 20 ] || fail "the word is not in the field yet"
    # The Tab handled: the field's focus mark (a black line inside its frame) is gone.
    [ "$(pixel "$2" 241 590)" != "0,0,0" ] || fail "the field still has the focus"
    shoot "$1" "$again"
    [ "$("$IM_CONVERT" "$2" "$again" -compose difference -composite -threshold 0 -format "%[fx:int(mean * w * h)]" info:)" -eq 0 ] ||
        fail "the game window is still changing"
}

# Fails unless a region is the same, pixel for pixel, in both runs.
expect_same() {
    local name=$1 region=$2 what=$3 differing
    differing=$("$IM_CONVERT" "$E2E_DIR/$name-light.png" "$E2E_DIR/$name-dark.png" -crop "$region" +repage \
        -compose difference -composite -threshold 0 -format "%[fx:int(mean * w * h + 0.5)]" info:)
    echo "$what: $differing pixels differ between the light and the dark desktop"
    if [ "$differing" -ne 0 ]; then
        cp "$E2E_DIR/$name-light.png" "$E2E_DIR/$name-dark.png" "$ARTIFACTS/"
        fail "$what does not look as on the light desktop"
    fi
}

shoot_windows light
mkdir -p "$XDG_CONFIG_HOME/qt6ct"
cat >"$XDG_CONFIG_HOME/qt6ct/qt6ct.conf" <<CONF
[Appearance]
custom_palette=true
color_scheme_path=/usr/share/qt6ct/colors/darker.conf
style=Fusion
CONF
export QT_QPA_PLATFORMTHEME=qt6ct
shoot_windows dark

for tag in light dark; do
    echo "$tag desktop, darkest and lightest pixels:" \
        "main window's version line $(extremes "$E2E_DIR/main-$tag.png" 190x16+8+362);" \
        "\"Nombre de questions\" $(extremes "$E2E_DIR/settings-$tag.png" 110x16+38+176);" \
        "\"Question n°1\" $(extremes "$E2E_DIR/game-$tag.png" 130x26+54+14);" \
        "proposal field $(extremes "$E2E_DIR/game-$tag.png" 117x28+241+579)"
done
expect_same main 443x394+0+0 "main window"
expect_same settings 536x340+0+0 "settings dialog"
# The game window above and below the board: the question and score labels; "Mot proposé",
# the field, the button and the decoration picture.
expect_same game 815x73+0+0 "game window's labels"
expect_same game 815x100+0+537 "game window's proposal row"

# The first letter, given on its red cell (6 x 7 cells: c = 62, L = 221, T = 74), whatever
# the word: only blends of the red and black, some pixels black, none lighter than the red.
for tag in light dark; do
    read -r counts < <("$IM_CONVERT" "$E2E_DIR/game-$tag.png" -crop 59x59+223+76 +repage -depth 8 txt:- |
        awk -F'[()]' 'NR > 1 { split($2, c, ","); if (c[2] > 3 || c[3] > 3) other++; else if (c[1] < 40) black++ }
            END { print black + 0, other + 0 }')
    read -r black other <<<"$counts"
    echo "$tag desktop: first letter $(extremes "$E2E_DIR/game-$tag.png" 59x59+223+76), $black black pixels, $other neither red nor black"
    if [ "$black" -lt 20 ] || [ "$other" -ne 0 ]; then
        cp "$E2E_DIR/game-$tag.png" "$ARTIFACTS/"
        fail "the board's letter is not black on the $tag desktop"
    fi
done
echo "e2e dark palette: passed"
