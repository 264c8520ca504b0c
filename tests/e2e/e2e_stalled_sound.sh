#!/usr/bin/env bash
# Notice sounds and the sound device. The default sound device is set in the scenario's
# ~/.asoundrc: the sound library's file output, writing what it plays to a file.
#  - Into a FIFO that nobody reads, the output blocks for good: every notice must still open
#    and close at once, the game go on and the program end normally.
#  - Into a regular file: the first notice's sound is played (the file fills).
#  - With no ~/.asoundrc and no sound card here, the sound library prints nothing.
source "$(dirname "$0")/harness.sh"
source "$(dirname "$0")/hostile.sh"
start_x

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

# A sound device that never takes what is played.
mkfifo "$E2E_DIR/stalled"
sound_output "$E2E_DIR/stalled"
# Under the address sanitizer, the leak check at exit stops every thread first, and the one
# that waits on the FIFO in the kernel never stops: the check would wait for ever. It is left
# out for this run only; the other runs below keep it.
saved_asan_options=${ASAN_OPTIONS-}
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
start_pivro
if [ -n "$saved_asan_options" ]; then export ASAN_OPTIONS=$saved_asan_options; else unset ASAN_OPTIONS; fi
main=$(wait_window Pivro 443x394)
click_start "$main"
game=$(wait_window Pivro 815x637)
sleep 0.3
wrong_proposal "$main" "$game" "stalled device, proposal 1"
# The sound is not lost by accident: one of the program's threads waits on the FIFO.
waiting=""
for _ in $(seq 100); do
    waiting=$(grep -l -x -E 'wait_for_partner|fifo_open' /proc/"$APP_PID"/task/*/wchan 2>/dev/null | head -n1) && [ -n "$waiting" ] && break
    sleep 0.05
done
[ -n "$waiting" ] || fail "no thread of the program waits on the stalled sound device"
echo "stalled device: $(dirname "$waiting") waits on the FIFO ($(cat "$waiting"))"
for n in 2 3 4; do wrong_proposal "$main" "$game" "stalled device, proposal $n"; done
close_window "$game"
wait_no_window Pivro 815x637
close_window "$main"
wait_exit 5

# A sound device that plays: the first notice sounds.
rm -rf "$E2E_DIR/config"
sound_output "$E2E_DIR/played.raw"
start_pivro
main=$(wait_window Pivro 443x394)
click_start "$main"
game=$(wait_window Pivro 815x637)
sleep 0.3
wrong_proposal "$main" "$game" "working device"
for _ in $(seq 100); do [ -s "$E2E_DIR/played.raw" ] && break; sleep 0.05; done
[ -s "$E2E_DIR/played.raw" ] || fail "the first notice's sound never reached the device"
echo "working device: $(stat -c %s "$E2E_DIR/played.raw") bytes played"
close_window "$game"
wait_no_window Pivro 815x637
close_window "$main"
wait_exit 5

# No ~/.asoundrc: the system's default device, none on a machine without a sound card.
rm -f "$E2E_DIR/home/.asoundrc"
start_pivro
wrong_proposals_then_quit
if grep -q "ALSA lib" "$E2E_DIR/pivro.log"; then
    cp "$E2E_DIR/pivro.log" "$ARTIFACTS/$SCENARIO-pivro.log"
    fail "the sound library printed: $(grep -c "ALSA lib" "$E2E_DIR/pivro.log") lines"
fi
echo "default device: nothing printed"
echo "e2e stalled sound: passed"
