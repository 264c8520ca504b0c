#!/usr/bin/env bash
# GNOME Shell on Wayland at scale 2 on 1920 x 1080 pixels, the program started as the desktop
# starts it (through Xwayland, with the scale GNOME's settings daemon gives X11 programs): the
# game window, too tall for the screen at its full size, opens as tall as the work area
# allows and not maximised (mutter maximises a window that maps over more than four fifths of
# the work area, and restoring it gave back the cut-down size).
source "$(dirname "$0")/harness.sh"
require_release gnome-shell 43
start_gnome 1920x1080 2
X() { DISPLAY=$GNOME_X_DISPLAY XAUTHORITY=$GNOME_X_AUTHORITY "$@"; }
# What GNOME's settings daemon tells X11 programs at scale 2.
X xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "Xft.dpi:	192"
start_pivro_in_gnome

main=$(X wait_window Pivro 886x788)
# Where the player sees it, once it stands still (it moves once mutter has framed it): its
# bottom 96 rows are red, the full width.
read -r ox oy < <(settled_box "the main window" "255,0,0" 886x96 "")
oy=$((oy + 96 - 788))
xdotool mousemove --sync $((ox + 728)) $((oy + 736)) click 1  # "Commencer", at twice its place
game=$(X wait_other_window Pivro "$main")
# Mapped and painted: its board's blue cells on the screen (mutter maximises a window, if it
# does, before it first shows it).
for _ in $(seq 100); do [ -n "$(colour_box "166,202,240")" ] && break; sleep 0.05; done
[ -n "$(colour_box "166,202,240")" ] || fail "the game window's board never showed"
size=$(X client_size "$game")
state=$(X xprop -id "$game" _NET_WM_STATE)
read -r _ _ _ work_h _ < <(X xprop -root _NET_WORKAREA | sed 's/.*= //; s/,//g')  # the first desktop's
read -r _ _ top _ < <(X xprop -id "$game" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
echo "game window: client $size, frame's title bar $top, work area $work_h high; $state"
[[ $state == *MAXIMIZED* ]] && fail "the game window opened maximised"
h=${size#*x}
# As tall as the work area allows (within the rounding of a device pixel or two at scale 2).
[ $((work_h - top - h)) -le 2 ] || fail "the game window is ${h} pixels high, in a work area of ${work_h} below a ${top}-pixel title bar"
alive "the program ended"
echo "e2e GNOME at scale 2: passed"
