#!/usr/bin/env bash
# The program on Wayland (weston): a click on the main window while the settings dialog or
# the game window is open leaves that window above it with the keys, and the maximise box
# the toolkit draws in every title bar ends nothing. Windows are found on screenshots by the
# colours of their grounds: the main window's red strip at the bottom, the dialog's yellow.
source "$(dirname "$0")/harness.sh"
PIVRO_QPA=wayland
start_weston 1600x1000
start_pivro
shot=$E2E_DIR/screen.png

# "width height x y" of the pixels of exactly this colour, on a fresh screenshot, with the
# rectangles given ("x0,y0 x1,y1") left out; nothing when there are none.
colour_box() {
    local colour=$1 masks=() r
    shift
    for r in "$@"; do masks+=(-draw "rectangle $r"); done
    "$IM_IMPORT" -window root "$shot"
    "$IM_CONVERT" "$shot" -fill black +opaque "rgb($colour)" "${masks[@]}" -format "%@" info: 2>/dev/null |
        sed -n 's/^\([0-9]*\)x\([0-9]*\)+\([0-9]*\)+\([0-9]*\)$/\1 \2 \3 \4/p' | awk '$1 > 1'
}

# The main window's client area: its bottom 48 rows are red, the full width.
find_main() {
    local w h x y
    for _ in $(seq 600); do
        read -r w h x y < <(colour_box "255,0,0") || true
        if [ "${w:-0}" = 443 ] && [ "${h:-0}" = 48 ]; then echo "$x $((y + 48 - 394))"; return 0; fi
        sleep 0.05
    done
    fail "no main window on screen"
}

# The title bar the toolkit draws: 30 pixels high above the client area, its boxes at the
# right (close, maximise, minimise, 18 pixels square, 5 apart, 8 from a 3-pixel border).
maximise_box() { echo "$(($1 + $3 + 3 - 8 - 18 - 5 - 9)) $(($2 - 15))"; }

alive() { kill -0 "$APP_PID" 2>/dev/null || { wait "$APP_PID"; tail -n 5 "$E2E_DIR/pivro.log"; fail "$1"; }; }

read -r mx my < <(find_main)
echo "main window at $mx,$my"
# Dragged by its title bar to the top-left corner, so that most of it stays in view whatever
# place the windows opened later are given.
xdotool mousemove --sync $((mx + 150)) $((my - 15)) mousedown 1
sleep 0.2
xdotool mousemove --sync 300 20
sleep 0.2
xdotool mousemove --sync 160 20 mouseup 1
sleep 0.5
read -r mx my < <(find_main)
echo "main window moved to $mx,$my"
"$IM_IMPORT" -window root "$E2E_DIR/main-alone.png"

# Maximised from its title bar, the main window comes back to its size and place.
read -r bx by < <(maximise_box "$mx" "$my" 443)
xdotool mousemove --sync "$bx" "$by" click 1
for _ in $(seq 40); do
    sleep 0.25
    alive "the main window's maximise box ended the program"
    read -r mx2 my2 < <(find_main)
    [ "$mx2 $my2" = "$mx $my" ] && break
done
[ "$mx2 $my2" = "$mx $my" ] || fail "the main window did not come back: at $mx2,$my2, was at $mx,$my"
echo "maximise box of the main window: program running, window back at $mx2,$my2"

# A point of the main window that no other window covers: one whose surroundings are as they
# were with the main window alone.
main_point() {
    local px py
    "$IM_IMPORT" -window root "$shot"
    for px in 20 220 420 120 320; do
        for py in 20 60 150 250 330; do
            if [ "$("$IM_CONVERT" "$shot" "$E2E_DIR/main-alone.png" -crop "9x9+$((mx + px - 4))+$((my + py - 4))" +repage \
                    -compose difference -composite -format '%[fx:maxima.r+maxima.g+maxima.b]' info:)" = 0 ]; then
                echo "$((mx + px)) $((my + py))"
                return 0
            fi
        done
    done
    fail "the main window is wholly covered"
}

# The settings dialog, then a click on the main window: the keys typed next reach the dialog
# (the question count, then OK).
xdotool mousemove --sync $((mx + 245)) $((my + 370)) click 1
disc="$((mx + 190)),$((my + 130)) $((mx + 255)),$((my + 190))"  # the yellow disc of the main window's picture
for _ in $(seq 200); do
    read -r dw dh dx dy < <(colour_box "255,255,0" "$disc") || true
    [ "${dw:-0}x${dh:-0}" = 536x340 ] && break
    sleep 0.05
done
[ "${dw:-0}x${dh:-0}" = 536x340 ] || fail "no settings dialog on screen"
echo "settings dialog at $dx,$dy"
read -r bx by < <(maximise_box "$dx" "$dy" 536)
xdotool mousemove --sync "$bx" "$by" click 1
for _ in $(seq 40); do
    sleep 0.25
    alive "the settings dialog's maximise box ended the program"
    read -r dw2 dh2 dx2 dy2 < <(colour_box "255,255,0" "$disc") || true
    [ "$dw2 $dh2 $dx2 $dy2" = "536 340 $dx $dy" ] && break
done
[ "$dw2 $dh2 $dx2 $dy2" = "536 340 $dx $dy" ] || fail "the settings dialog did not come back: $dw2 x $dh2 at $dx2,$dy2"
echo "maximise box of the settings dialog: program running, dialog back at $dx2,$dy2"

read -r px py < <(main_point)
xdotool mousemove --sync "$px" "$py" click 1
sleep 0.5
xdotool key Tab Tab Tab ctrl+a
xdotool type 42
xdotool key Tab Tab Tab space
file=$(settings_file)
for _ in $(seq 100); do [ "$(sed -n 3p "$file" 2>/dev/null | tr -d '\r')" = 42 ] && break; sleep 0.05; done
[ "$(sed -n 3p "$file" 2>/dev/null | tr -d '\r')" = 42 ] || fail "after a click on the main window, the keys did not reach the settings dialog"
echo "settings dialog: the keys typed after a click on the main window reached it"

# The game window: after a click on the main window, the letters typed show in its field,
# so the screen changes over the width of five letters (not only a blinking cursor).
sleep 0.5
xdotool mousemove --sync $((mx + 364)) $((my + 368)) click 1
sleep 2
read -r px py < <(main_point)
xdotool mousemove --sync "$px" "$py" click 1
sleep 0.5
"$IM_IMPORT" -window root "$E2E_DIR/before.png"
xdotool type pomme
sleep 0.5
"$IM_IMPORT" -window root "$E2E_DIR/after.png"
changed=$("$IM_CONVERT" "$E2E_DIR/before.png" "$E2E_DIR/after.png" -compose difference -composite -threshold 0 \
    -format "%@" info: 2>/dev/null | sed -n 's/^\([0-9]*\)x.*/\1/p')
echo "typing in the game after a click on the main window changed ${changed:-0} pixels' width of the screen"
[ "${changed:-0}" -ge 40 ] || { cp "$E2E_DIR/after.png" "$ARTIFACTS/$SCENARIO-after.png"; fail "the letters typed did not reach the game window"; }
alive "the program ended"
echo "e2e Wayland: passed"
