#!/usr/bin/env bash
# A key held down in the X server (its repeats as the server sends them) acts once, on the
# control it was pressed on: held on "Fini !" it closes the notice and starts no new game;
# held on the settings dialog's OK it saves and closes the dialog, which does not open again.
source "$(dirname "$0")/harness.sh"
start_x
start_pivro
main=$(wait_window Pivro 443x394)
file=$(settings_file)

# Holds a key as long as the player does, past the server's repeat delay.
hold() {
    xdotool keydown "$1"
    sleep "$2"
    xdotool keyup "$1"
}

# Whether the settings dialog shows the focus mark on OK, and on nothing else.
ok_focused() {
    shoot "$1" "$E2E_DIR/dialog.png"
    local focus
    focus=$(settings_focus "$E2E_DIR/dialog.png" 0 0)
    echo "the focus of the settings dialog is on: $focus"
    [ "$focus" = ok ]
}

# One question of five rows lost with five empty proposals; leaves "Fini !" open, prints its id.
lose_the_game() {
    local game=$1 notice
    for row in 1 2 3 4 5; do
        activate "$game"
        xdotool key Return
        notice=$(wait_window Erreur)
        activate "$notice"
        xdotool key Return
        wait_no_window Erreur
    done
    notice=$(wait_window Information)
    activate "$notice"
    xdotool key Return
    wait_no_window Information
    wait_other_window Pivro "$main" "$game"
}

printf '5\r\n5\r\n1\r\n50\r\n' >"$file"
for key in Return space; do
    click_start "$main"
    game=$(wait_window Pivro 815x637)
    fini=$(lose_the_game "$game")
    watch_maps "$game"
    activate "$fini"
    hold "$key" 1.5
    wait_no_window Pivro 815x637
    # The main window's buttons took the focus back while the key was held. A click on
    # "Paramètres", handled after every repeat, opens the settings: no game is running.
    click_settings "$main"
    dialog=$(wait_window "Paramètres" 536x340)
    [ "$(maps_seen "$game")" -eq 0 ] || fail "$key held on \"Fini !\" started a new game"
    close_window "$dialog"
    wait_no_window "Paramètres"
done

# The settings dialog's OK, from the keyboard: the focus is on it as the dialog first opens.
rm -f "$file"
for key in Return space; do
    click_settings "$main"
    dialog=$(wait_window "Paramètres" 536x340)
    watch_maps "$dialog"
    activate "$dialog"
    eventually ok_focused "$dialog" || fail "the settings dialog opened without the focus on OK"
    hold "$key" 1.5
    wait_file "$file" '6\r\n7\r\n10\r\n50\r\n'
    wait_no_window "Paramètres"
    # "Commencer", clicked after the repeats, opens the game: the dialog is not open again.
    click_start "$main"
    game=$(wait_window Pivro 815x637)
    [ "$(maps_seen "$dialog")" -eq 0 ] || fail "$key held on OK opened the settings again ($(maps_seen "$dialog") times)"
    close_window "$game"
    wait_no_window Pivro 815x637
    rm -f "$file"
done

close_window "$main"
wait_exit 5
echo "e2e held keys: passed"
