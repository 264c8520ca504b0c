#!/usr/bin/env bash
# The program on Wayland (weston): a click on the main window while the settings dialog or
# the game window is open leaves that window above it with the keys, and the maximise box
# the toolkit draws in every title bar ends nothing. Windows are found on screenshots by the
# colours of their grounds: the main window's red strip at the bottom, the dialog's yellow,
# the game board's blue cells. Each step waits for what it needs: a window where it must be
# on two screenshots in a row, the program's own report of the clicks and window states it
# has handled (the protocol log), the focus mark on the control the next key must reach. A
# step that does not come fails with what it last saw: at once when the program or weston has
# ended, otherwise once its time is up.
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

# Whether the program and the compositor still run: once either has ended, nothing a step
# waits for can come, and the step fails at once with what it last saw. (Waits that read
# pictures run in subshells, where the program's exit status cannot be had.)
alive() {
    local status=""
    if ! kill -0 "$APP_PID" 2>/dev/null; then
        if [ "$BASHPID" = "$$" ]; then wait "$APP_PID" && status=0 || status=$?; fi
        tail -n 5 "$log" >&2
        fail "$1 (the program ended${status:+, status $status})"
    fi
    kill -0 "$WM_PID" 2>/dev/null || fail "$1 (weston ended)"
}

# Runs a check until it passes, for 20 s of the clock rather than a count of tries: a try may
# read the screen, which on a busy machine takes from a few tenths of a second to several
# seconds. The try that decides is one begun after the 20 s. The check tells what it saw in
# "seen", which a failure prints.
seen=""
await() {
    local what=$1 deadline=$((SECONDS + 20)) began
    shift
    seen=""
    while began=$SECONDS; ! "$@"; do
        alive "$what (last seen: ${seen:-nothing})"
        [ "$began" -le "$deadline" ] || fail "$what (last seen: ${seen:-nothing})"
        sleep 0.05
    done
}

# "width height x y" of the pixels of exactly this colour, on a fresh picture of the screen,
# with the rectangles given ("x0,y0 x1,y1") left out; nothing when there are none. The screen
# is read by the converter itself, with no file in between.
colour_box() {
    local colour=$1 masks=() r
    shift
    for r in "$@"; do masks+=(-draw "rectangle $r"); done
    "$IM_CONVERT" x:root -fill black +opaque "rgb($colour)" "${masks[@]}" -format "%@" info: 2>/dev/null |
        sed -n 's/^\([0-9]*\)x\([0-9]*\)+\([0-9]*\)+\([0-9]*\)$/\1 \2 \3 \4/p' | awk '$1 > 1'
}

# Whether the box of this colour has this size, at the same place as on the last try (and
# at "x y" when given). A window that weston is still placing or moving is not taken.
box_last=""
box_settled() {
    local colour=$1 size=$2 place=$3 w h x y
    shift 3
    read -r w h x y < <(colour_box "$colour" "$@") || true
    seen="box ${w:-0}x${h:-0} at ${x:-?},${y:-?}"
    if [ "${w:-0}x${h:-0}" = "$size" ] && { [ -z "$place" ] || [ "$x $y" = "$place" ]; }; then
        [ "$x $y" = "$box_last" ] && return 0
        box_last="$x $y"
    else
        box_last=""
    fi
    return 1
}

# Waits until the box of this colour has this size, at the same place on two screenshots in
# a row (and at "x y" when given); prints "x y".
settled_box() {
    local what=$1 colour=$2 size=$3 place=$4
    shift 4
    box_last=""
    await "$what: no box ${size} of rgb($colour)${place:+ at $place} on two screenshots in a row" \
        box_settled "$colour" "$size" "$place" "$@"
    echo "$box_last"
}

# Waiting for more messages of the protocol log than a count (log_count, in the harness),
# by the clock.
log_grew() {
    local n
    n=$(log_count "$1")
    seen="$n such messages, as many as before"
    [ "$n" -gt "$2" ]
}
wait_log() { await "$3" log_grew "$1" "$2"; }
# The pointer's events that the program has received since line N of its log, the last five.
pointer_events_since() {
    tail -n +$(($1 + 1)) "$log" | grep -o 'wl_pointer[@#][0-9]*\.[a-z_]*([^)]*)' | tail -n 5 | tr '\n' ' '
}

# The maximise box of the window whose client area, WIDTH wide, stands at X,Y, clicked: the
# window must be maximised, ask to be restored and come back to its place (waited for by
# AT X Y, which finds it there), the program running throughout.
#   maximise_and_back WHAT X Y WIDTH AT
maximise_and_back() {
    local what=$1 x=$2 y=$3 width=$4 at=$5 before
    before=$(log_count "$restored")
    # The title bar the toolkit draws: 30 pixels high above the client area, its boxes at the
    # right (close, maximise, minimise, 18 pixels square, 5 apart, 8 from a 3-pixel border).
    xdotool mousemove --sync $((x + width + 3 - 8 - 18 - 5 - 9)) $((y - 15)) click 1
    wait_log "$restored" "$before" "$what: the maximise box did not maximise it, or it was never restored"
    alive "$what's maximise box ended the program"
    "$at" "$x" "$y" >/dev/null
    alive "$what's maximise box ended the program"
    echo "maximise box of $what: program running, back at $x,$y"
}

read -r mx my < <(main_at)
echo "main window at $mx,$my"
# Dragged by its title bar to the top-left corner, so that most of it stays in view whatever
# place the windows opened later are given. On the press the program asks the compositor to
# move the window (xdg_toplevel.move, in the protocol log); the compositor then takes the
# pointer for the move, and tells the program that it has left the window
# (wl_pointer.leave). From then on the window follows every motion of the pointer while the
# button is down: one motion takes it to the corner, its client area 150 pixels left of the
# pointer and 15 below it, as where it was taken. weston shows it there a frame or more
# after the motion (a screenshot taken at once may still show it where it was): it is
# waited for there on two screenshots in a row, and the button let go. Whether, since line N
# of the protocol log, the program has asked to move its window and (with "left") the
# compositor has then taken the pointer:
move_since() {
    seen="the program received: $(pointer_events_since "$1")"
    tail -n +$(($1 + 1)) "$log" | awk -v want="$2" '/xdg_toplevel[@#][0-9]*\.move\(/ { asked = 1 }
        asked && /wl_pointer[@#][0-9]*\.leave\(/ { left = 1 }
        END { exit !(want == "left" ? left : asked) }'
}
lines=$(wc -l <"$log")
xdotool mousemove --sync $((mx + 150)) $((my - 15)) mousedown 1
await "the program never asked to move the main window from its title bar" move_since "$lines" asked
await "the compositor never took the pointer to move the main window" move_since "$lines" left
xdotool mousemove --sync 160 20
main_at 10 35 >/dev/null
xdotool mouseup 1
read -r mx my < <(main_at 10 35)
echo "main window moved to $mx,$my"
"$IM_IMPORT" -window root "$E2E_DIR/main-alone.png"

# Maximised from its title bar, the main window comes back to its size and place.
maximise_and_back "the main window" "$mx" "$my" 443 main_at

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

# The dialog's client area, cut from a picture of the whole screen.
settings_shot() {
    "$IM_CONVERT" x:root -crop "536x340+$dx+$dy" +repage "$2"
    echo "0 0"
}

click_handled $((mx + 245)) $((my + 370))  # "Paramètres"
read -r dx dy < <(dialog_at)
echo "settings dialog at $dx,$dy"
wait_settings_focus "" ok "the settings dialog opened without the focus on OK"
maximise_and_back "the settings dialog" "$dx" "$dy" 536 dialog_at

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
count_saved() {
    seen="the question count saved: $(sed -n 3p "$file" 2>/dev/null | tr -d '\r')"
    [ "$(sed -n 3p "$file" 2>/dev/null | tr -d '\r')" = 42 ]
}
await "after a click on the main window, the keys did not reach the settings dialog" count_saved
echo "settings dialog: the keys typed after a click on the main window reached it"

# The game window: after a click on the main window, the letters typed show in its field.
# Its board's blue cells (a colour the main window does not show): 6 columns of 7 rows, less
# the first cell.
dialog_gone() {
    seen="box $(colour_box "255,255,0" "$disc" | cut -d' ' -f1,2)"
    [ "$seen" != "box 536 340" ]
}
await "the settings dialog did not close" dialog_gone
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
    seen="${changed:-0} pixels' width of the field changed"
    # The last picture that did not show them is kept for the failure.
    [ "${changed:-0}" -ge 40 ] || { cp "$E2E_DIR/after.png" "$ARTIFACTS/$SCENARIO-after.png"; return 1; }
}
await "the letters typed did not reach the game window" typed
rm -f "$ARTIFACTS/$SCENARIO-after.png"
echo "typing in the game after a click on the main window changed $seen"
alive "the program ended"
echo "e2e Wayland: passed"
