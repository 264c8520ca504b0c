#!/usr/bin/env bash
# Notice sounds and the sound system. libcanberra plays them through the driver named by
# CANBERRA_DRIVER or, without it, through the first of its drivers that is installed:
# PulseAudio (libcanberra-pulse, which desktops have), then ALSA. It does not fall back from one
# to the next: a PulseAudio driver with no server gives the beep. So each case about a device
# names its driver:
#  - ALSA, its default device set in the scenario's ~/.asoundrc to the library's file output,
#    writing what it plays into a FIFO that nobody reads: the output blocks for good. Every
#    notice must still open and close at once, the game go on and the program end normally.
#  - ALSA into a regular file: the first notice's sound is played (the file fills).
#  - The driver libcanberra picks itself, with no ~/.asoundrc and no server: the sound
#    library prints nothing.
#  - PulseAudio, with a server that takes the connection and never answers: as for the FIFO.
#    It needs libcanberra-pulse; without it, it is skipped (exit status 77) once the other
#    cases have passed.
source "$(dirname "$0")/harness.sh"
source "$(dirname "$0")/hostile.sh"
start_x
pivro_environment
# Nothing from the surroundings chooses for the scenario: no driver, device or server named
# (pivro_environment also keeps the client library from starting a server).
unset CANBERRA_DRIVER CANBERRA_DEVICE PULSE_SERVER PULSE_COOKIE

# The program started without the leak check at exit: under the address sanitizer it stops
# every thread first, and a thread that waits on a FIFO in the kernel never stops, so the
# check would wait for ever. The other runs keep it.
start_pivro_no_leak_check() {
    local saved=${ASAN_OPTIONS-}
    export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
    start_pivro
    if [ -n "$saved" ]; then export ASAN_OPTIONS=$saved; else unset ASAN_OPTIONS; fi
}

# Four wrong proposals while the sound is stalled, $1 telling how it is (run after the first,
# which must have reached the stalled device), then both windows closed.
stalled_game_ends() {
    for n in 2 3 4; do wrong_proposal "$main" "$game" "$1, proposal $n"; done
    close_window "$game"
    wait_no_window Pivro 815x637
    close_window "$main"
    wait_exit 5
}

# --- ALSA, a device that never takes what is played ---------------------------------------
export CANBERRA_DRIVER=alsa
mkfifo "$E2E_DIR/stalled"
sound_output "$E2E_DIR/stalled"
start_pivro_no_leak_check
main=$(wait_window Pivro 443x394)
click_start "$main"
game=$(wait_window Pivro 815x637)
wrong_proposal "$main" "$game" "stalled ALSA device, proposal 1"
# The sound is not lost by accident: one of the program's threads waits on the FIFO.
waiting=""
for _ in $(seq 100); do
    waiting=$(grep -l -x -E 'wait_for_partner|fifo_open' /proc/"$APP_PID"/task/*/wchan 2>/dev/null | head -n1) && [ -n "$waiting" ] && break
    sleep 0.05
done
[ -n "$waiting" ] || fail "no thread of the program waits on the stalled sound device"
echo "stalled ALSA device: $(dirname "$waiting") waits on the FIFO ($(cat "$waiting"))"
stalled_game_ends "stalled ALSA device"

# --- ALSA, a device that plays: the first notice sounds -------------------------------------
rm -rf "$E2E_DIR/config"
sound_output "$E2E_DIR/played.raw"
start_pivro
main=$(wait_window Pivro 443x394)
click_start "$main"
game=$(wait_window Pivro 815x637)
wrong_proposal "$main" "$game" "working ALSA device"
for _ in $(seq 100); do [ -s "$E2E_DIR/played.raw" ] && break; sleep 0.05; done
[ -s "$E2E_DIR/played.raw" ] || fail "the first notice's sound never reached the device"
echo "working ALSA device: $(stat -c %s "$E2E_DIR/played.raw") bytes played"
close_window "$game"
wait_no_window Pivro 815x637
close_window "$main"
wait_exit 5
rm -f "$E2E_DIR/home/.asoundrc"

# --- The driver libcanberra picks, no ~/.asoundrc, no server ---------------------------------
# The system's default device (none on a machine without a sound card), or PulseAudio, which
# finds no server.
unset CANBERRA_DRIVER
rm -rf "$E2E_DIR/config"
start_pivro
wrong_proposals_then_quit
if grep -q "ALSA lib" "$E2E_DIR/pivro.log"; then
    cp "$E2E_DIR/pivro.log" "$ARTIFACTS/$SCENARIO-pivro.log"
    fail "the sound library printed: $(grep -c "ALSA lib" "$E2E_DIR/pivro.log") lines"
fi
echo "driver libcanberra picks, no device or server: nothing printed"

# --- PulseAudio, a server that takes the connection and never answers ------------------------
if ! dpkg-query -W -f='${Status}' libcanberra-pulse 2>/dev/null | grep -q 'install ok installed'; then
    echo "SKIPPED: the PulseAudio case: libcanberra-pulse, its driver, is not installed (scripts/install-deps installs it)"
    exit 77
fi
# At the place where the client library looks for the user's server, and named there too, so
# that nothing else (a desktop's own server, its settings) is taken instead. It writes the
# process id of each client it takes.
mkdir -p "$XDG_RUNTIME_DIR/pulse"
python3 - "$XDG_RUNTIME_DIR/pulse/native" "$E2E_DIR/pulse-clients" "$E2E_DIR/pulse-ready" <<'PYTHON' &
import socket, struct, sys
server = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
server.bind(sys.argv[1])
server.listen(16)
open(sys.argv[3], "w").close()
taken = []
with open(sys.argv[2], "a", buffering=1) as clients:
    while True:
        client, _ = server.accept()
        taken.append(client)  # held open, never read from, never answered
        pid, _, _ = struct.unpack("3i", client.getsockopt(socket.SOL_SOCKET, socket.SO_PEERCRED, 12))
        print(pid, file=clients)
PYTHON
WATCHERS+=($!)
for _ in $(seq 100); do [ -e "$E2E_DIR/pulse-ready" ] && break; sleep 0.05; done
[ -e "$E2E_DIR/pulse-ready" ] || fail "the stalled PulseAudio server did not start"
export CANBERRA_DRIVER=pulse PULSE_SERVER="unix:$XDG_RUNTIME_DIR/pulse/native"
rm -rf "$E2E_DIR/config"
start_pivro
main=$(wait_window Pivro 443x394)
click_start "$main"
game=$(wait_window Pivro 815x637)
wrong_proposal "$main" "$game" "stalled PulseAudio server, proposal 1"
# The sound is not lost by accident: the program's sound went to the server.
for _ in $(seq 100); do grep -q -x "$APP_PID" "$E2E_DIR/pulse-clients" 2>/dev/null && break; sleep 0.05; done
grep -q -x "$APP_PID" "$E2E_DIR/pulse-clients" 2>/dev/null ||
    fail "the program never connected to the PulseAudio server (clients taken: $(tr '\n' ' ' <"$E2E_DIR/pulse-clients" 2>/dev/null))"
echo "stalled PulseAudio server: the program connected, and is never answered"
pivro_pid=$APP_PID
stalled_game_ends "stalled PulseAudio server"
echo "stalled PulseAudio server: $(grep -c -x "$pivro_pid" "$E2E_DIR/pulse-clients") connections from the program"
echo "e2e stalled sound: passed"
