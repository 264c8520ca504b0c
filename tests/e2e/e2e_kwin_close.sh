#!/usr/bin/env bash
# On KWin (Plasma on Wayland), where the compositor draws the title bars: a close box of a
# window that a modal one blocks closes nothing, and brings the modal window forward with the
# keys. The main window's close box with the game window or the settings dialog open, the game
# window's with a notice over it, the settings dialog's with the help window minimised.
source "$(dirname "$0")/harness.sh"
require_release kwin-wayland 5
PIVRO_QPA=wayland
start_kwin 1600x1000
export WAYLAND_DEBUG=client
export QT_WAYLAND_FRAME_CALLBACK_TIMEOUT=5000
pivro_environment
file=$(settings_file)
mkdir -p "$(dirname "$file")"
printf '6\r\n7\r\n10\r\n50\r\n' >"$file"
start_pivro

# Breeze's close box: the right-most box of the title bar, 19 pixels left of the client
# area's right edge and 19 above its top.
close_box() { echo "$(($1 + $3 - 19)) $(($2 - 19))"; }
# Clicks a close box, which the compositor draws, and waits until it has asked the program
# to close the window.
click_close() {
    local before bx by
    before=$(log_count "$closed_asked")
    read -r bx by < <(close_box "$@")
    xdotool mousemove --sync "$bx" "$by" click 1
    wait_log "$closed_asked" "$before" "the compositor never asked to close the window at $1,$2"
}

read -r mx my < <(main_at)
echo "main window at $mx,$my"
disc="$((mx + 190)),$((my + 130)) $((mx + 255)),$((my + 190))"
dialog_at() { settled_box "the settings dialog" "255,255,0" 536x340 "${1:+$1 $2}" "$disc"; }
settings_shot() { "$IM_IMPORT" -window root "$2"; echo "$dx $dy"; }
game_at() {
    local x y
    read -r x y < <(settled_box "the game window" "166,202,240" 370x432 "${1:+$(($1 + 222)) $(($2 + 75))}")
    echo "$((x - 222)) $((y - 75))"
}
# The main window's banner, red at its top left, in view above the game window.
# (the picture's red, within a unit).
main_shown() {
    local got
    got=$(screen_pixel $((mx + 5)) $((my + 5)))
    awk -v p="$got" 'BEGIN { split(p, c, ","); exit !(c[1] >= 254 && c[2] <= 1 && c[3] <= 1) }' ||
        fail "the main window is gone: its banner's corner is rgb($got)"
}

# The game window open: the main window's close box.
click_handled $((mx + 364)) $((my + 368))  # "Commencer"
read -r gx gy < <(game_at)
echo "game window at $gx,$gy"
# KWin centres it over the main window, which it hides: dragged down by its title bar (the
# compositor's), it leaves the main window's title bar in view.
drag_title() {
    local x=$1 y=$2 dy=$3 step
    xdotool mousemove --sync "$x" "$y" mousedown 1
    for step in $(seq 10); do xdotool mousemove --sync "$x" $((y + step * dy / 10)); done
    xdotool mouseup 1
}
drag_title $((gx + 300)) $((gy - 19)) $((my + 60 - gy))
read -r gx gy < <(game_at)
echo "game window moved to $gx,$gy"
# A click on the main window, then letters: they reach the game's field.
field_shot "$E2E_DIR/before.png"
click_handled $((mx + 20)) $((my + 10))
xdotool type ab
EVENTUALLY_SECONDS=10 eventually typed 15 || fail "after a click on the main window, the keys did not reach the game window"
xdotool key ctrl+a BackSpace
# Minimised from its title bar (Breeze's minimise box, 79 pixels left of the client area's
# right edge), the game window comes back rather than leave a main window that takes nothing.
xdotool mousemove --sync $((gx + 815 - 79)) $((gy - 19)) click 1
game_at "$gx" "$gy" >/dev/null
field_shot "$E2E_DIR/before.png"
xdotool type ab
EVENTUALLY_SECONDS=10 eventually typed 15 || fail "after the game window was minimised, the keys did not reach it"
xdotool key ctrl+a BackSpace
echo "game window minimised: back at $gx,$gy with the keys"

field_shot "$E2E_DIR/before.png"
click_close "$mx" "$my" 443
alive "the main window's close box, with the game window open, ended the program"
xdotool type pomme
eventually typed || fail "after the main window's close box, the keys did not reach the game window"
game_at "$gx" "$gy" >/dev/null
main_shown
echo "main window's close box with the game open: program running, both windows in place, keys in the game"

# A notice over the game window: the game window's close box.
xdotool key ctrl+a BackSpace
xdotool type ab
xdotool key Return
wait_toplevel Erreur open
click_close "$gx" "$gy" 815
alive "the game window's close box, with a notice open, ended the program"
xdotool key Return  # the notice, brought forward, has the keys
wait_toplevel Erreur closed
game_at "$gx" "$gy" >/dev/null
echo "game window's close box with a notice open: the game window stayed, the notice kept the keys"
click_close "$gx" "$gy" 815
eventually main_at "$mx" "$my" >/dev/null
wait_log 'xdg_toplevel[@#][0-9]*\.set_title("Pivro")' 0 "no window"

# The settings dialog open: the main window's close box.
click_handled $((mx + 245)) $((my + 370))  # "Paramètres"
read -r dx dy < <(dialog_at)
echo "settings dialog at $dx,$dy"
wait_settings_focus "" ok "the settings dialog opened without the focus on OK"
click_close "$mx" "$my" 443
alive "the main window's close box, with the settings dialog open, ended the program"
dialog_at "$dx" "$dy" >/dev/null
wait_settings_focus "" ok "after the main window's close box, the settings dialog lost the keys"
settings_key "" Tab columns6 "after the main window's close box, the keys did not reach the settings dialog"
echo "main window's close box with the settings open: program running, the dialog kept the keys"

# The help window minimised: the settings dialog's close box brings it back.
click_handled $((dx + 96)) $((dy + 244))  # "Aide"
wait_toplevel "Aide sur la difficulté de Pivro" open
help_at() {
    local x y
    read -r x y < <(settled_box "the help window" "255,255,255" 630x407 "${1:+$(($1 + 1)) $(($2 + 1))}")
    echo "$((x - 1)) $((y - 1))"
}
read -r hx hy < <(help_at)
echo "help window at $hx,$hy"
help_title="Aide sur la difficulté de Pivro"
# Minimised from its title bar; then the settings dialog's close box, which the help window
# covered, clicked where it stands (or, if the help window is back already, the help text).
xdotool mousemove --sync $((hx + 632 - 48)) $((hy - 19)) click 1  # Breeze's minimise box
read -r bx by < <(close_box "$dx" "$dy" 536)
xdotool mousemove --sync "$bx" "$by" click 1
help_back() {
    toplevel_open "$help_title" || fail "the help window was closed"
    toplevel_open "Paramètres" || fail "the settings dialog was closed"
    [ "$(colour_box "255,255,255" | cut -d' ' -f1-4)" = "630 407 $((hx + 1)) $((hy + 1))" ]
}
EVENTUALLY_SECONDS=10 eventually help_back || fail "the minimised help window never came back"
help_at "$hx" "$hy" >/dev/null
echo "help window minimised, then the settings dialog's close box: both dialogs open, the help window back at $hx,$hy"
click_close "$hx" "$hy" 632
wait_toplevel "$help_title" closed
wait_settings_focus "" help "once the help window closed, the settings dialog did not have the keys"
alive "the program ended"
echo "e2e KWin close boxes: passed"
