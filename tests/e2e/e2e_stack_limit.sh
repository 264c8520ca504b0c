#!/usr/bin/env bash
# Under a stack limit of 64 KiB (ulimit -s 64: soft and hard), which a thread made without a
# stack size of its own inherits: the program starts (the font configuration read ahead on its
# thread, the toolkit's threads), plays a game in which each wrong proposal's notice sounds
# (the sound libraries loaded and run on the player thread, playing into a file through ALSA)
# and ends normally.
source "$(dirname "$0")/harness.sh"
source "$(dirname "$0")/hostile.sh"
start_x
pivro_environment
# The sound library's ALSA driver, writing what it plays into a file (its PulseAudio driver,
# taken first when installed, would find no server and give the beep).
unset CANBERRA_DEVICE PULSE_SERVER
export CANBERRA_DRIVER=alsa
sound_output "$E2E_DIR/played.raw"
(ulimit -s 64 && exec env QT_QPA_PLATFORM=xcb "${PIVRO:?}") >"$E2E_DIR/pivro.log" 2>&1 &
APP_PID=$!
main=$(wait_window Pivro 443x394)
echo "ulimit -s 64: the main window is up"
click_start "$main"
game=$(wait_window Pivro 815x637)
wrong_proposal "$main" "$game" "ulimit -s 64, proposal 1"
for _ in $(seq 100); do [ -s "$E2E_DIR/played.raw" ] && break; sleep 0.05; done
[ -s "$E2E_DIR/played.raw" ] || fail "the notice's sound never reached the device"
echo "ulimit -s 64: $(stat -c %s "$E2E_DIR/played.raw") bytes of sound played"
wrong_proposal "$main" "$game" "ulimit -s 64, proposal 2"
close_window "$game"
wait_no_window Pivro 815x637
close_window "$main"
wait_exit 5
echo "e2e stack limit: passed"
