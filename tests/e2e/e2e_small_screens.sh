#!/usr/bin/env bash
# On a small screen every window opens with its whole frame inside the screen: the main
# window, the settings dialog, the help window, the game window and a notice. The game
# window, too tall for the screen at its full size, opens as tall as the screen allows.
#   e2e_small_screens.sh SCREEN RATIO      e.g. 1366x768 1.25
source "$(dirname "$0")/harness.sh"
SCREEN=${1:?screen size} RATIO=${2:?device pixel ratio}
start_x "$SCREEN"
read -r SW SH <<<"${SCREEN/x/ }"

# Fails unless the window's frame lies wholly on the screen; prints where it stands. Checked
# until it passes (eventually): a window is first placed with a guess of its frame, and moved
# once the window manager has framed it; where it is left is what counts.
expect_inside() {
    local id=$1 what=$2 x y w h
    read -r x y w h < <(frame_geometry "$id")
    echo "$what: frame ${w}x${h} at $x,$y on ${SW}x${SH}"
    [ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + w)) -le "$SW" ] && [ $((y + h)) -le "$SH" ] ||
        fail "$what reaches past the screen: frame ${w}x${h} at $x,$y on ${SW}x${SH}"
}

PIVRO_SCALE=$RATIO start_pivro
main=$(wait_window Pivro "$(scaled "$RATIO" 443)x$(scaled "$RATIO" 394)")
eventually expect_inside "$main" "main window"

click_at "$main" "$(scaled "$RATIO" 245)" "$(scaled "$RATIO" 370)"       # "Paramètres"
settings=$(wait_window "Paramètres" "$(scaled "$RATIO" 536)x$(scaled "$RATIO" 340)")
eventually expect_inside "$settings" "settings dialog"
click_at "$settings" "$(scaled "$RATIO" 96)" "$(scaled "$RATIO" 244)"    # "Aide"
help=$(wait_window "Aide sur la difficulté de Pivro" "$(scaled "$RATIO" 632)x$(scaled "$RATIO" 409)")
eventually expect_inside "$help" "help window"
close_window "$help"
wait_no_window "Aide sur la difficulté de Pivro"
close_window "$settings"
wait_no_window "Paramètres"

click_at "$main" "$(scaled "$RATIO" 364)" "$(scaled "$RATIO" 368)"       # "Commencer"
game=$(wait_other_window Pivro "$main")
eventually expect_inside "$game" "game window"
read -r x y w h < <(frame_geometry "$game")
designed=$(( $(scaled "$RATIO" 637) + h - $(client_size "$game" | cut -dx -f2) ))
if [ "$designed" -gt "$SH" ]; then
    # Too tall at its full size: as tall as the screen, within the rounding of a pixel or two.
    echo "game window: ${h} of the screen's $SH pixels high (its full size would need $designed)"
    [ "$h" -ge $((SH - 3)) ] || fail "the game window is $h pixels high, the screen has room for $SH"
fi

xdotool windowactivate --sync "$game"
xdotool key Return                                      # an empty proposal: an error notice
notice=$(wait_other_window Erreur)
eventually expect_inside "$notice" "notice"
xdotool key Return
wait_no_window Erreur
size=$(client_size "$game")
close_window "$game"
wait_no_window Pivro "$size"
close_window "$main"
wait_exit 10
echo "e2e small screen $SCREEN at $RATIO: passed"
