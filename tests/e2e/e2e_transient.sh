#!/usr/bin/env bash
# Under an X window manager (openbox) each window the program opens from another is that
# window's transient: the settings dialog and the game window the main window's, the help
# window the settings dialog's, a notice the game window's. Activating the main window while
# one is open leaves the keys with the open window; a minimised settings dialog comes back
# when the main window is activated, instead of leaving a main window that takes no input.
source "$(dirname "$0")/harness.sh"
start_x
start_pivro
main=$(wait_window Pivro 443x394)

# Fails unless the window is the transient of the given one.
expect_transient() {
    local child=$1 parent=$2 what=$3 got
    got=$(xprop -id "$child" WM_TRANSIENT_FOR | sed -n 's/.*window id # //p')
    [ -n "$got" ] && [ $((got)) -eq $((parent)) ] ||
        fail "$what is transient for \"${got:-nothing}\", not for the window that opened it ($(printf '0x%x' "$parent"))"
    echo "$what: transient for $got"
}

click_settings "$main"
settings=$(wait_window "Paramètres" 536x340)
expect_transient "$settings" "$main" "settings dialog"

# Minimised, then the main window activated (as a task bar does): the dialog is back, and
# takes the keys. The focus starts on OK; Tab three times reaches the question count.
xdotool windowminimize "$settings"
wait_no_window "Paramètres"
xdotool windowactivate "$main" 2>/dev/null || true
settings=$(wait_window "Paramètres" 536x340)
wait_settings_focus "$settings" ok "the settings dialog came back without the focus on OK"
settings_key "$settings" Tab columns6 "the keys did not reach the settings dialog"
settings_key "$settings" Tab rows7
settings_key "$settings" Tab field
xdotool key ctrl+a
xdotool type 42
settings_key "$settings" Tab slider
settings_key "$settings" Tab help
settings_key "$settings" Tab ok
xdotool key space
wait_no_window "Paramètres"
file=$(settings_file)
[ "$(sed -n 3p "$file" | tr -d '\r')" = 42 ] || fail "the keys did not reach the settings dialog: $(od -c "$file" | head -n 3)"

click_settings "$main"
settings=$(wait_window "Paramètres" 536x340)
click_at "$settings" 96 244                     # "Aide"
help=$(wait_window "Aide sur la difficulté de Pivro" 632x409)
expect_transient "$help" "$settings" "help window"
close_window "$help"
wait_no_window "Aide sur la difficulté de Pivro"
close_window "$settings"
wait_no_window "Paramètres"

# The game window stays above the main window when the main window is activated, and keeps
# the keys: a five-letter word of six-letter game is refused with a notice.
printf '6\r\n7\r\n10\r\n50\r\n' >"$file"
click_start "$main"
game=$(wait_window Pivro 815x637)
expect_transient "$game" "$main" "game window"
# The activation handled by openbox, which focuses the main window or, knowing it blocked, the
# game window; if the main window, the program hands the activation back to the game window.
wm_handled windowactivate "$main"
wait_focus "$game" "the game window did not keep the keys once the main window was activated"
xdotool type pomme
xdotool key Return
notice=$(wait_window Erreur)
expect_transient "$notice" "$game" "notice"
xdotool key Return
wait_no_window Erreur
close_window "$game"
wait_no_window Pivro 815x637
close_window "$main"
wait_exit 5
echo "e2e transient windows: passed"
