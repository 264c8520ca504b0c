#!/usr/bin/env bash
# Helpers for the scenarios that start the program in a hostile environment (closed standard
# descriptors, a file-size limit, a sound device that blocks, small limits). Sourced after
# harness.sh.

# ~/.asoundrc making the default device write what it plays into $1.
sound_output() {
    mkdir -p "$E2E_DIR/home"
    cat >"$E2E_DIR/home/.asoundrc" <<ASOUNDRC
pcm.!default {
    type file
    slave.pcm "null"
    file "$1"
    format "raw"
}
ASOUNDRC
}

# Waits until a window is no longer shown.
wait_unmapped() {
    for _ in $(seq 100); do [[ $(xwininfo -id "$1" 2>/dev/null) == *IsViewable* ]] || return 0; sleep 0.05; done
    fail "$2 still open"
}

# In the game window: a proposal of the wrong length. Its error notice (with the error sound)
# must open and close with Enter, each time: the program answers whatever the sound does.
wrong_proposal() {
    local main=$1 game=$2 what=$3 notice
    activate "$game"
    xdotool type --delay 30 "abc"
    xdotool key Return
    notice=$(wait_other_window Erreur "$main" "$game")
    echo "$what: the error notice opened"
    activate "$notice"
    xdotool key Return
    wait_unmapped "$notice" "the notice ($what)"
}

# Plays one game of wrong proposals, then closes both windows: the program must end by itself.
wrong_proposals_then_quit() {
    local main game
    main=$(wait_window Pivro 443x394)
    click_start "$main"
    game=$(wait_window Pivro 815x637)
    for n in 1 2 3; do wrong_proposal "$main" "$game" "proposal $n"; done
    close_window "$game"
    wait_no_window Pivro 815x637
    close_window "$main"
    wait_exit 5
}
