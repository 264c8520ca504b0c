#!/usr/bin/env bash
# The program on Wayland (weston): a click on the main window while the settings dialog or
# the game window is open leaves that window above it with the keys, and the maximise box
# the toolkit draws in every title bar ends nothing. Windows are found on screenshots by the
# colours of their grounds: the main window's red strip at the bottom, the dialog's yellow,
# the game board's blue cells. Each step waits for what it needs: a window where it must be
# on two screenshots in a row, the program's own report of the clicks and window states it
# has handled (the protocol log), the focus mark on the control the next key must reach.
source "$(dirname "$0")/harness.sh"
PIVRO_QPA=wayland
start_weston 1600x1000
# The program writes every message it exchanges with the compositor to its log.
export WAYLAND_DEBUG=client
# The compositor here draws into a window of a virtual X server on a busy machine, and its
# frames can come a few hundred milliseconds late; the toolkit takes a window whose frame is
# over 100 ms late for a hidden one. On such a machine the settings dialog, maximised and
# restored, was seen to keep its maximised picture around it (twice in some fifty tries):
# the size the restore gave it went out without a new window geometry, while its last frame
# was over 100 ms late.
# The frames are given the time a loaded machine takes.
export QT_WAYLAND_FRAME_CALLBACK_TIMEOUT=5000
start_pivro
shot=$E2E_DIR/screen.png
log=$E2E_DIR/pivro.log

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

# Waits until the box of this colour has this size, at the same place on two screenshots in
# a row (and at "x y" when given); prints "x y". A window that weston is still placing or
# moving is not taken.
settled_box() {
    local what=$1 colour=$2 size=$3 place=$4 w h x y last=""
    shift 4
    for _ in $(seq 600); do
        read -r w h x y < <(colour_box "$colour" "$@") || true
        if [ "${w:-0}x${h:-0}" = "$size" ] && { [ -z "$place" ] || [ "$x $y" = "$place" ]; }; then
            [ "$x $y" = "$last" ] && { echo "$x $y"; return 0; }
            last="$x $y"
        else
            last=""
        fi
        sleep 0.05
    done
    fail "$what: no box ${size} of rgb($colour)${place:+ at $place} on two screenshots in a row (last: ${w:-0}x${h:-0} at ${x:-?},${y:-?})"
}

# The main window's client area ("x y"): its bottom 48 rows are red, the full width.
main_at() {
    local x y
    read -r x y < <(settled_box "the main window" "255,0,0" 443x48 "${1:+$1 $(($2 + 394 - 48))}")
    echo "$x $((y + 48 - 394))"
}

# Messages of the protocol log: how many so far; waiting for more than a count.
log_count() { grep -c -- "$1" "$log" || true; }
wait_log() {
    local pattern=$1 count=$2 what=$3
    for _ in $(seq 600); do
        [ "$(log_count "$pattern")" -gt "$count" ] && return 0
        sleep 0.05
    done
    fail "$what"
}
released='wl_pointer@[0-9]*\.button([0-9]*, [0-9]*, 272, 0)'  # the left button let go
restored='xdg_toplevel@[0-9]*\.unset_maximized()'               # a window asks to leave the maximised state

# Clicks at a point of the screen and waits until the program has received the click.
click_handled() {
    local before
    before=$(log_count "$released")
    xdotool mousemove --sync "$1" "$2" click 1
    wait_log "$released" "$before" "the program never received the click at $1,$2"
}

# A window's maximise box clicked: waits until the window has been maximised and has asked
# to be restored; the caller then waits for it at its place.
maximise_and_back() {
    local before
    before=$(log_count "$restored")
    xdotool mousemove --sync "$1" "$2" click 1
    wait_log "$restored" "$before" "$3: the maximise box did not maximise it, or it was never restored"
}

# The title bar the toolkit draws: 30 pixels high above the client area, its boxes at the
# right (close, maximise, minimise, 18 pixels square, 5 apart, 8 from a 3-pixel border).
maximise_box() { echo "$(($1 + $3 + 3 - 8 - 18 - 5 - 9)) $(($2 - 15))"; }

alive() { kill -0 "$APP_PID" 2>/dev/null || { wait "$APP_PID"; tail -n 5 "$log"; fail "$1"; }; }

read -r mx my < <(main_at)
echo "main window at $mx,$my"
# Dragged by its title bar to the top-left corner, so that most of it stays in view whatever
# place the windows opened later are given. The compositor moves the window only once the
# program has asked it to, on the press, and only while the button is down: the button is
# let go once the window has followed the pointer there. Its client area then starts 150
# pixels left of the pointer and 15 below it, as where it was taken.
# A press the program has not yet taken for a move (its request is in the protocol log) is
# let go and made again, rather than dragging a window that will never follow.
move_asked='xdg_toplevel@[0-9]*\.move('
for attempt in 1 2 3 4 5; do
    before=$(log_count "$move_asked")
    xdotool mousemove --sync $((mx + 150)) $((my - 15)) mousedown 1
    for _ in $(seq 200); do
        [ "$(log_count "$move_asked")" -gt "$before" ] && break 2
        sleep 0.05
    done
    xdotool mouseup 1
    [ "$attempt" = 5 ] && fail "the program never asked to move the main window from its title bar"
done
for step in $(seq 600); do
    # Every move is a new motion for the compositor: the window follows from the first one
    # after the program's request.
    xdotool mousemove $((160 + step % 2)) 20
    read -r w h x y < <(colour_box "255,0,0") || true
    [ "${w:-0}x${h:-0}" = 443x48 ] && [ "$x $y" = "$((10 + step % 2)) $((35 + 394 - 48))" ] && break
    sleep 0.05
done
xdotool mousemove 160 20
main_at 10 35 >/dev/null
xdotool mouseup 1
read -r mx my < <(main_at 10 35)
echo "main window moved to $mx,$my"
"$IM_IMPORT" -window root "$E2E_DIR/main-alone.png"

# Maximised from its title bar, the main window comes back to its size and place.
read -r bx by < <(maximise_box "$mx" "$my" 443)
maximise_and_back "$bx" "$by" "the main window"
alive "the main window's maximise box ended the program"
main_at "$mx" "$my" >/dev/null
alive "the main window's maximise box ended the program"
echo "maximise box of the main window: program running, window back at $mx,$my"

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

# The settings dialog: its yellow box, the main window's picture's yellow disc left out.
disc="$((mx + 190)),$((my + 130)) $((mx + 255)),$((my + 190))"
dialog_at() { settled_box "the settings dialog" "255,255,0" 536x340 "${1:+$1 $2}" "$disc"; }

# The dialog on a screenshot of the whole screen: its client area starts at dx,dy.
settings_shot() {
    "$IM_IMPORT" -window root "$2"
    echo "$dx $dy"
}

click_handled $((mx + 245)) $((my + 370))  # "Paramètres"
read -r dx dy < <(dialog_at)
echo "settings dialog at $dx,$dy"
wait_settings_focus "" ok "the settings dialog opened without the focus on OK"
read -r bx by < <(maximise_box "$dx" "$dy" 536)
maximise_and_back "$bx" "$by" "the settings dialog"
alive "the settings dialog's maximise box ended the program"
dialog_at "$dx" "$dy" >/dev/null
alive "the settings dialog's maximise box ended the program"
echo "maximise box of the settings dialog: program running, dialog back at $dx,$dy"

# A click on the main window, then the keys: the question count, then OK.
read -r px py < <(main_point)
click_handled "$px" "$py"
wait_settings_focus "" ok "after a click on the main window, the settings dialog lost the focus"
settings_key "" Tab columns6 "after a click on the main window, the keys did not reach the settings dialog"
settings_key "" Tab rows7
settings_key "" Tab field
xdotool key ctrl+a
xdotool type 42
settings_key "" Tab slider
settings_key "" Tab help
settings_key "" Tab ok
xdotool key space
file=$(settings_file)
for _ in $(seq 600); do [ "$(sed -n 3p "$file" 2>/dev/null | tr -d '\r')" = 42 ] && break; sleep 0.05; done
[ "$(sed -n 3p "$file" 2>/dev/null | tr -d '\r')" = 42 ] || fail "after a click on the main window, the keys did not reach the settings dialog"
echo "settings dialog: the keys typed after a click on the main window reached it"

# The game window: after a click on the main window, the letters typed show in its field.
# Its board's blue cells (a colour the main window does not show): 6 columns of 7 rows, less
# the first cell.
dialog_gone() { [ "$(colour_box "255,255,0" "$disc" | cut -d' ' -f1,2)" != "536 340" ]; }
eventually dialog_gone || fail "the settings dialog did not close"
click_handled $((mx + 364)) $((my + 368))  # "Commencer"
read -r gx gy < <(settled_box "the game window" "166,202,240" 370x432 "")
gx=$((gx - 222)) gy=$((gy - 75))
echo "game window at $gx,$gy"
read -r px py < <(main_point)
click_handled "$px" "$py"
# The field's inside, without its frame: a blinking cursor is narrow; five letters are not.
field_shot() { "$IM_IMPORT" -window root -crop "116x26+$((gx + 242))+$((gy + 580))" +repage "$1"; }
field_shot "$E2E_DIR/before.png"
xdotool type pomme
typed() {
    field_shot "$E2E_DIR/after.png"
    changed=$("$IM_CONVERT" "$E2E_DIR/before.png" "$E2E_DIR/after.png" -compose difference -composite -threshold 0 \
        -format "%@" info: 2>/dev/null | sed -n 's/^\([0-9]*\)x.*/\1/p')
    echo "typing in the game after a click on the main window changed ${changed:-0} pixels' width of its field"
    [ "${changed:-0}" -ge 40 ]
}
eventually typed || { cp "$E2E_DIR/after.png" "$ARTIFACTS/$SCENARIO-after.png"; fail "the letters typed did not reach the game window"; }
alive "the program ended"
echo "e2e Wayland: passed"
