#!/usr/bin/env bash
# Started with standard error closed (pivro 2>&-), then with all three standard descriptors
# closed: they are opened on /dev/null before anything else, so the X connection never takes
# descriptor 2 and nothing written to standard error (on a machine without a sound card, the
# sound library's messages at each notice) reaches it. The notices open and close, the game
# goes on, the program ends normally.
source "$(dirname "$0")/harness.sh"
source "$(dirname "$0")/hostile.sh"
start_x
for closed in "2" "0 1 2"; do
    pivro_environment
    if [ "$closed" = 2 ]; then
        QT_QPA_PLATFORM=xcb "${PIVRO:?}" >"$E2E_DIR/pivro.log" 2>&- &
    else
        QT_QPA_PLATFORM=xcb "${PIVRO:?}" <&- >&- 2>&- &
    fi
    APP_PID=$!
    wait_window Pivro 443x394 >/dev/null
    for fd in $closed; do
        target=$(readlink "/proc/$APP_PID/fd/$fd")
        echo "descriptors $closed closed: descriptor $fd is $target"
        [ "$target" = /dev/null ] || fail "descriptor $fd is $target, not /dev/null"
    done
    wrong_proposals_then_quit
done
echo "e2e closed streams: passed"
