#!/usr/bin/env bash
# On GNOME Shell on Wayland (mutter 43), the program started as the desktop starts it (no
# QT_QPA_PLATFORM): the main window and the game window in the middle of the screen, a click
# on the main window that leaves the keys with the game window, the main window's close box
# that closes nothing while the game window is open, and a notice that offers neither
# minimise nor maximise. Windows are found on screenshots by their grounds' colours.
source "$(dirname "$0")/harness.sh"
require_release gnome-shell 43
start_gnome 1920x1080
start_pivro_in_gnome

# The top bar's height: the rows of the screen's left edge above the desktop's ground.
top_bar=0
"$IM_IMPORT" -window root "$shot"
while [ "$(pixel "$shot" 0 "$top_bar")" != "$GNOME_GROUND" ] && [ "$top_bar" -lt 100 ]; do top_bar=$((top_bar + 1)); done
# Fails unless a client area (x y width height) stands in the middle of the work area, its
# title bar (some 36 pixels) above it: within 2 pixels across, 20 up or down.
expect_middle() {
    local what=$1 x=$2 y=$3 w=$4 h=$5 dx dy
    dx=$((2 * x + w - 1920)) dy=$((2 * (y - 18) + h - top_bar - 1080))
    echo "$what: client ${w}x${h} at $x,$y (its middle off the work area's by $dx/2, $dy/2 px)"
    [ "${dx#-}" -le 4 ] && [ "${dy#-}" -le 40 ] || fail "$what is not in the middle of the screen: client at $x,$y"
}
game_at() {
    local x y
    read -r x y < <(settled_box "the game window" "166,202,240" 370x432 "${1:+$(($1 + 222)) $(($2 + 75))}")
    echo "$((x - 222)) $((y - 75))"
}
# The main window's banner, red at its top left (within a unit: a picture's red).
main_shown() {
    local got
    got=$(screen_pixel $((mx + 20)) $((my + 20)))
    awk -v p="$got" 'BEGIN { split(p, c, ","); exit !(c[1] >= 254 && c[2] <= 1 && c[3] <= 1) }'
}

read -r mx my < <(main_at)
expect_middle "main window" "$mx" "$my" 443 394
xdotool mousemove --sync $((mx + 364)) $((my + 368)) click 1  # "Commencer"
read -r gx gy < <(game_at)
expect_middle "game window" "$gx" "$gy" 815 637

# Centred over the main window, the game window hides it: dragged down by its title bar, it
# leaves the main window's banner and close box in view.
if ! main_shown; then
    xdotool mousemove --sync $((gx + 300)) $((gy - 18)) mousedown 1
    for step in $(seq 10); do xdotool mousemove --sync $((gx + 300)) $((gy - 18 + step * 22)); done
    xdotool mouseup 1
    read -r gx gy < <(game_at)
    echo "game window moved to $gx,$gy"
fi
eventually main_shown || fail "the main window cannot be seen beside the game window"

# A click on the main window, then letters: they reach the game's field.
field_shot "$E2E_DIR/before.png"
xdotool mousemove --sync $((mx + 20)) $((my + 20)) click 1
xdotool type ab
EVENTUALLY_SECONDS=10 eventually typed 20 || { alive "the program ended"; fail "after a click on the main window, the letters typed did not reach the game window"; }

# The main window's close box (the right-most box, 18 pixels left of the client area's
# right edge and 20 above it): the program goes on, the game window stays and has the keys.
xdotool mousemove --sync $((mx + 443 - 18)) $((my - 20)) click 1
field_shot "$E2E_DIR/before.png"
xdotool type c
EVENTUALLY_SECONDS=10 eventually typed 8 || { alive "the main window's close box ended the program"; fail "after the main window's close box, the letters typed did not reach the game window"; }
alive "the main window's close box ended the program"
main_shown || fail "the main window's close box closed it"
game_at "$gx" "$gy" >/dev/null
echo "main window's close box with the game window open: program running, both windows there, the keys in the game"

# A notice: neither minimise nor maximise, as the window manager (mutter) states it.
xdotool key Return
allowed=""
for _ in $(seq 200); do
    still_running "the notice"
    id=$(DISPLAY=$GNOME_X_DISPLAY XAUTHORITY=$GNOME_X_AUTHORITY xdotool search --onlyvisible --name '^Erreur$' 2>/dev/null | head -n1) || true
    [ -n "$id" ] && allowed=$(DISPLAY=$GNOME_X_DISPLAY XAUTHORITY=$GNOME_X_AUTHORITY xprop -id "$id" _NET_WM_ALLOWED_ACTIONS 2>/dev/null) &&
        [[ $allowed == *_NET_WM_ACTION_CLOSE* ]] && break
    sleep 0.05
done
[ -n "$allowed" ] || fail "no X11 window \"Erreur\" that mutter frames"
echo "notice: $allowed"
[[ $allowed == *MINIMIZE* || $allowed == *MAXIMIZE* ]] && fail "the notice offers to be minimised or maximised"
xdotool key Return
alive "the program ended"
echo "e2e GNOME on Wayland: passed"
