#!/usr/bin/env bash
# A save cut short, through the real program, stopped by strace at the save's own system calls:
#  - SIGKILL as the save renames its temporary file over the settings file (strace injects the
#    signal at the rename): the old file stays whole and the temporary file beside it, which
#    the next start removes before the main window is up;
#  - SIGTERM, SIGHUP or SIGINT (a logout, a closed terminal, Ctrl+C) while the save is under way (its fsync held
#    back by strace until the signal has been sent): the save finishes, the program then ends
#    by that signal, and the file holds the new settings with nothing beside it.
source "$(dirname "$0")/harness.sh"
source "$(dirname "$0")/hostile.sh"
command -v strace >/dev/null || { echo "strace is not installed: skipped"; exit 77; }
start_x
pivro_environment
folder=$(dirname "$(settings_file)")
mkdir -p "$folder"
old='8\r\n5\r\n3\r\n20\r\n'
new='5\r\n5\r\n3\r\n20\r\n'  # the columns' first item, "5", chosen in the dialog

# The names beside the settings file, one a line.
beside() { ls -A "$folder"; }

# A temporary file of a save under way (or left) beside the settings file: its name.
wait_temporary() {
    local name
    for _ in $(seq 600); do
        name=$(beside | grep -E '^paramètres\.txt\.[A-Za-z0-9]{6}$' | head -n1) && [ -n "$name" ] && { echo "$name"; return 0; }
        sleep 0.05
    done
    fail "no save was seen under way"
}

# Starts the program under strace with the given options (the save's system calls), opens
# the settings, picks 5 columns and presses OK. Only the program's first thread is traced,
# the one that saves: with its other threads strace would follow the processes the program
# starts too, and wait for a D-Bus daemon it started, which outlives it.
save_under_strace() {
    # A command started in the background by a script ignores SIGINT: the program is given
    # its default back, as a terminal would start it.
    (exec strace -qq -o /dev/null "$@" env --default-signal=INT QT_QPA_PLATFORM=xcb "${PIVRO:?}") >"$E2E_DIR/pivro.log" 2>&1 &
    APP_PID=$!
    main=$(wait_window Pivro 443x394)
    click_settings "$main"
    dialog=$(wait_window "Paramètres" 536x340)
    activate "$dialog"
    click_at "$dialog" $((24 + 18)) $((32 + 16 + 0 * 17 + 8))  # columns: item "5"
    click_at "$dialog" 484 300                                  # OK
}

# Waits for the program to end; sets status to its exit status (128 + the signal's number when
# one ended it). Run in this shell, whose child the program is: a subshell could not wait for it.
wait_end() {
    local pid=$APP_PID
    APP_PID=""
    wait "$pid" && status=0 || status=$?
}

calls=rename,renameat,renameat2
printf "$old" >"$(settings_file)"
save_under_strace -e trace=$calls -e inject=$calls:signal=SIGKILL
wait_end
[ "$status" -eq 137 ] || fail "killed at its rename, the program ended with $status, not by SIGKILL"
stray=$(wait_temporary)
wait_file "$(settings_file)" "$old"
echo "SIGKILL at the rename: the old file kept, $stray left beside it"
start_pivro
main=$(wait_window Pivro 443x394)
[ "$(beside)" = "paramètres.txt" ] || fail "after a start, beside the settings file: $(beside | tr '\n' ' ')"
wait_file "$(settings_file)" "$old"
echo "the next start removed $stray"
close_window "$main"
wait_exit 5

for signal in TERM HUP INT; do
    printf "$old" >"$(settings_file)"
    # The save's fsync is held back long enough for the signal to come before it is done.
    save_under_strace -e trace=fsync -e inject=fsync:delay_enter=1500000
    wait_temporary >/dev/null
    # To the program, strace's child; strace then ends as the program did.
    kill -s "$signal" "$(pgrep -P "$APP_PID")"
    wait_end
    [ "$status" -eq $((128 + $(kill -l "$signal"))) ] || fail "SIG$signal during a save: the program ended with $status"
    wait_file "$(settings_file)" "$new"
    [ "$(beside)" = "paramètres.txt" ] || fail "SIG$signal during a save left beside the settings file: $(beside | tr '\n' ' ')"
    echo "SIG$signal during a save: the save finished, then the program ended by the signal, nothing left beside"
done
echo "e2e save signals: passed"
