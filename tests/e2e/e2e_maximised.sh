#!/usr/bin/env bash
# The game window closed while maximised opens again maximised, and its restore button then
# gives back the size it had before it was maximised, not the screen's.
source "$(dirname "$0")/harness.sh"
start_x
start_pivro
main=$(wait_window Pivro 443x394)

# Maximises or restores a window as the player does: a double click on its title bar.
toggle_maximised() {
    local ox oy
    read -r ox oy < <(client_origin "$1")
    xdotool mousemove --sync $((ox + 200)) $((oy - 8)) click --repeat 2 --delay 80 1
}
maximised_on_screen() {
    [[ $(xprop -id "$1" _NET_WM_STATE) == *_NET_WM_STATE_MAXIMIZED_HORZ* ]] || fail "window $1 is not maximised"
}
wait_size() {
    for _ in $(seq 600); do [ "$(client_size "$1")" = "$2" ] && return 0; sleep 0.05; done
    fail "window $1 is $(client_size "$1"), expected $2"
}

click_start "$main"
game=$(wait_window Pivro 815x637)
xdotool windowsize --sync "$game" 600 400
wait_size "$game" 600x400
toggle_maximised "$game"
for _ in $(seq 600); do [ "$(client_size "$game")" != 600x400 ] && break; sleep 0.05; done
big=$(client_size "$game")
[ "$big" != 600x400 ] || fail "the window was not maximised"
close_window "$game"
wait_no_window Pivro "$big"

click_start "$main"
game=$(wait_window Pivro "$big")                  # maximised again
# Restored only once the window manager has it maximised again: then its title bar is at the
# top of the screen.
eventually maximised_on_screen "$game"
toggle_maximised "$game"
wait_size "$game" 600x400                       # and restored to its own size

close_window "$game"
wait_no_window Pivro 600x400
close_window "$main"
wait_exit 5
echo "e2e maximised: passed"
