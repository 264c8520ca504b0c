#!/usr/bin/env bash
# End-to-end harness: the real executable in a real X server (Xvfb) with a window manager
# (openbox), driven by xdotool, checked on screenshots. Sourced by the scenarios.
#   PIVRO: the executable; ARTIFACTS: where screenshots of failures are kept.
set -euo pipefail

# Window titles such as "Paramètres" are UTF-8: xdotool and xwininfo match and print them
# only in a UTF-8 locale, which a machine with no locale set up (LANG unset) does not give.
export LC_ALL=C.UTF-8

# Debian's ImageMagick, whatever else "convert" or "import" may be on PATH. ImageMagick 7
# (Debian 13) is "magick": called as "convert", it prints a stray "list" before the value
# of every command with -fx; ImageMagick 6 (Debian 12) has only "convert".
IM_CONVERT=/usr/bin/convert
[ -x /usr/bin/magick ] && IM_CONVERT=/usr/bin/magick
IM_IMPORT=/usr/bin/import

E2E_DIR=$(mktemp -d)
ARTIFACTS=${ARTIFACTS:-$PWD/e2e-artifacts}
mkdir -p "$ARTIFACTS"
SCENARIO=${SCENARIO:-$(basename "$0" .sh)}
XVFB_PID="" WM_PID="" APP_PID="" WATCHERS=()
# The window system the program is started on: xcb (the X server) or wayland (start_weston).
PIVRO_QPA=${PIVRO_QPA:-xcb}

# The threads' stacks of a process still running, when gdb is at hand.
stacks() {
    if [ -n "$1" ] && kill -0 "$1" 2>/dev/null && command -v gdb >/dev/null; then
        gdb -batch -p "$1" -ex "thread apply all bt" >"$2" 2>&1 || true
        echo "stacks of process $1: $2"
    fi
}

cleanup() {
    local status=$?
    if [ "$status" -ne 0 ] && [ -n "${DISPLAY:-}" ]; then
        "$IM_IMPORT" -window root "$ARTIFACTS/$SCENARIO-failure.png" 2>/dev/null || true
        echo "screenshot of the failure: $ARTIFACTS/$SCENARIO-failure.png"
        cp "$E2E_DIR/pivro.log" "$ARTIFACTS/$SCENARIO-pivro.log" 2>/dev/null && tail -n 40 "$ARTIFACTS/$SCENARIO-pivro.log"
        # What the server shows, and where the program stands if it is still running.
        {
            xwininfo -root -tree
            for id in $(xwininfo -root -tree | awk '/"Pivro": \(/ {print $1}'); do
                xwininfo -id "$id" | grep -E "Window id|Map State|Override"
                xprop -id "$id" WM_STATE _NET_WM_STATE WM_HINTS _NET_WM_WINDOW_TYPE
            done
        } >"$ARTIFACTS/$SCENARIO-windows.txt" 2>&1 || true
        stacks "$APP_PID" "$ARTIFACTS/$SCENARIO-stacks.txt"
        stacks "$WM_PID" "$ARTIFACTS/$SCENARIO-wm-stacks.txt"
        cp "$E2E_DIR/wm.log" "$ARTIFACTS/$SCENARIO-wm.log" 2>/dev/null || true
    fi
    for watcher in "${WATCHERS[@]}"; do kill "$watcher" 2>/dev/null || true; done
    [ -n "$APP_PID" ] && kill "$APP_PID" 2>/dev/null || true
    [ -n "$WM_PID" ] && kill "$WM_PID" 2>/dev/null || true
    [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true
    rm -rf "$E2E_DIR"
    exit "$status"
}
trap cleanup EXIT
# Stopped from outside (a test runner's time limit): the scenario's processes are ended too.
trap 'exit 143' TERM INT

fail() { echo "FAIL: $*" >&2; exit 1; }

# Skips the scenario (exit 77) unless the installed package's upstream release is this major
# one: a scenario that measures how one release of a desktop's compositor or screen reader
# treats the program says so on a machine that has another, rather than failing there.
require_release() {
    local package=$1 major=$2 version
    version=$(dpkg-query -W -f='${Version}' "$package" 2>/dev/null || true)
    version=${version#*:}
    [ -n "$version" ] && [ "${version%%.*}" = "$major" ] && return 0
    echo "$SCENARIO: made for $package $major, this machine has ${version:-none}: skipped"
    exit 77
}

start_xvfb() {
    local size=$1
    exec 5>"$E2E_DIR/display"
    Xvfb -displayfd 5 -screen 0 "${size}x24" -nolisten tcp -noreset >"$E2E_DIR/xvfb.log" 2>&1 &
    XVFB_PID=$!
    for _ in $(seq 100); do [ -s "$E2E_DIR/display" ] && break; sleep 0.05; done
    export DISPLAY=":$(head -n1 "$E2E_DIR/display")"
    # The first key the server gets from xdotool's keyboard (the XTEST device) makes that
    # device the source of the core keyboard, and the server tells every client that the
    # keyboard map has changed. openbox answers by releasing and grabbing again every key
    # binding it has; a key that comes in between misses the binding. When the first key of a
    # scenario was its first Alt+F4, on a busy machine the program got it as a plain F4 press
    # and the window stayed open. One key sent now, before any window manager runs, makes the
    # switch while nobody is there to see it; xdotool's last command waits for the server's
    # answer, which comes after the key has been taken.
    xdotool key Shift_L getmouselocation >/dev/null
}

# A Wayland compositor (weston, its desktop shell) shown in a window of the X server, which
# gives it xdotool's keyboard and pointer. No panel, no on-screen keyboard, no animation: the
# screen holds only the program's windows on a plain ground. The program's windows are
# placed by weston where it likes: the scenarios find them on screenshots. Keys do not repeat:
# on Wayland the toolkit repeats a held key in the program once it has been down for weston's delay
# (400 ms), and on a busy machine the press and the release that xdotool sends a few
# milliseconds apart were seen to reach weston over 500 ms apart, so that one Tab moved the
# focus two controls on and "42" went into a field as "4222".
start_weston() {
    local size=${1:-1600x1000}
    start_xvfb "$((${size%x*} + 16))x$((${size#*x} + 16))"
    # weston's X backend takes the pointer's place from the X server only as the pointer
    # enters its window, and moves it by each motion's difference from the last place it
    # saw. Left where the server starts it, in the middle of the screen, the pointer would
    # be under the window as it maps and never enter it: weston would keep its own pointer in
    # its top-left corner while the X pointer moved about, and no click would ever reach a
    # window. The pointer waits in the margin of the screen that the window leaves uncovered,
    # so that the scenario's first move enters the window.
    xdotool mousemove --sync "$((${size%x*} + 8))" "$((${size#*x} + 8))"
    export XDG_RUNTIME_DIR="$E2E_DIR/run"
    mkdir -p "$XDG_RUNTIME_DIR"
    chmod 700 "$XDG_RUNTIME_DIR"
    cat >"$E2E_DIR/weston.ini" <<INI
[core]
idle-time=0
[shell]
panel-position=none
background-color=0xff204060
locking=false
animation=none
close-animation=none
startup-animation=none
focus-animation=none
[keyboard]
repeat-rate=0
[input-method]
path=/bin/true
INI
    weston --config="$E2E_DIR/weston.ini" --backend=x11-backend.so --socket=pivro-wayland \
        --width="${size%x*}" --height="${size#*x}" >"$E2E_DIR/wm.log" 2>&1 &
    WM_PID=$!
    export WAYLAND_DISPLAY=pivro-wayland
    for _ in $(seq 200); do [ -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ] && break; sleep 0.05; done
    [ -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ] || fail "weston did not start"
    # The desktop shell paints the ground once it runs; looked for away from (100, 100), where
    # weston draws its pointer until the X pointer first enters its window.
    for _ in $(seq 200); do
        [ "$(screen_pixel 400 400)" = "32,64,96" ] && return 0
        sleep 0.05
    done
    fail "weston's desktop shell never showed"
}

# A message bus of the scenario's own, as the session's (or, given "system", as the system's);
# ended with the scenario.
session_bus() {
    local which=${1:-session} file
    file=$E2E_DIR/${which}-bus
    dbus-daemon --session --nofork --address="unix:path=$E2E_DIR/${which}-bus-socket" --print-address=3 3>"$file" \
        >>"$E2E_DIR/bus.log" 2>&1 &
    WATCHERS+=($!)
    for _ in $(seq 100); do [ -s "$file" ] && break; sleep 0.05; done
    [ -s "$file" ] || fail "no $which bus"
    if [ "$which" = system ]; then export DBUS_SYSTEM_BUS_ADDRESS=$(head -n1 "$file")
    else export DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$file"); fi
}

# KWin (Plasma's compositor) on Wayland, shown in a window of the X server like weston, on a
# session bus of its own, with the game told it runs in a Plasma session. Debian's binary
# carries a file capability that a container without it refuses to run; a copy without the
# capability runs, under the name KWin knows itself by.
start_kwin() {
    local size=${1:-1600x1000}
    start_xvfb "$((${size%x*} + 16))x$((${size#*x} + 16))"
    # As for weston: the X pointer waits outside the compositor's window until the first move.
    xdotool mousemove --sync "$((${size%x*} + 8))" "$((${size#*x} + 8))"
    export XDG_RUNTIME_DIR="$E2E_DIR/run"
    mkdir -p "$XDG_RUNTIME_DIR" "$E2E_DIR/bin"
    chmod 700 "$XDG_RUNTIME_DIR"
    cp /usr/bin/kwin_wayland "$E2E_DIR/bin/kwin_wayland"
    session_bus
    "$E2E_DIR/bin/kwin_wayland" --x11-display "$DISPLAY" --socket pivro-wayland \
        --width "${size%x*}" --height "${size#*x}" --no-lockscreen >"$E2E_DIR/wm.log" 2>&1 &
    WM_PID=$!
    export WAYLAND_DISPLAY=pivro-wayland XDG_CURRENT_DESKTOP=KDE KDE_FULL_SESSION=true KDE_SESSION_VERSION=5
    for _ in $(seq 200); do [ -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ] && break; sleep 0.05; done
    [ -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ] || fail "KWin did not start: $(tail -n 3 "$E2E_DIR/wm.log")"
}

# --- Windows on a Wayland compositor ---------------------------------------------------
# The compositor's windows are not X windows: they are found on screenshots of the X screen
# by the colours of their grounds, and what the program has handled is read from its log of
# the messages it exchanges with the compositor (WAYLAND_DEBUG=client).
shot=$E2E_DIR/screen.png
log=$E2E_DIR/pivro.log

# "width height x y" of the pixels of exactly this colour, on a fresh screenshot, with the
# rectangles given ("x0,y0 x1,y1") left out; nothing when there are none.
colour_box() {
    local colour=$1 masks=() r
    shift
    for r in "$@"; do masks+=(-draw "rectangle $r"); done
    "$IM_IMPORT" -window root "$shot"
    "$IM_CONVERT" "$shot" -fill black +opaque "rgb($colour)" "${masks[@]}" -format "%@" info: 2>/dev/null |
        sed -n 's/^\([0-9]*\)x\([0-9]*\)+\([0-9]*\)+\([0-9]*\)$/\1 \2 \3 \4/p' | awk '$1 > 1'
}

# Waits until the box of this colour has this size, at the same place on two screenshots in
# a row (and at "x y" when given); prints "x y". A window that weston is still placing or
# moving is not taken.
settled_box() {
    local what=$1 colour=$2 size=$3 place=$4 w h x y last="" deadline=$((SECONDS + 20))
    shift 4
    while [ "$SECONDS" -lt "$deadline" ]; do
        still_running "$what: the program ended while it was waited for (last seen: ${w:-0}x${h:-0} at ${x:-?},${y:-?})"
        read -r w h x y < <(colour_box "$colour" "$@") || true
        if [ "${w:-0}x${h:-0}" = "$size" ] && { [ -z "$place" ] || [ "$x $y" = "$place" ]; }; then
            [ "$x $y" = "$last" ] && { echo "$x $y"; return 0; }
            last="$x $y"
        else
            last=""
        fi
        sleep 0.05
    done
    fail "$what: no box ${size} of rgb($colour)${place:+ at $place} on two screenshots in a row (last: ${w:-0}x${h:-0} at ${x:-?},${y:-?})"
}

# The main window's client area ("x y"): its bottom 48 rows are red, the full width.
main_at() {
    local x y
    read -r x y < <(settled_box "the main window" "255,0,0" 443x48 "${1:+$1 $(($2 + 394 - 48))}")
    echo "$x $((y + 48 - 394))"
}

# Messages of the protocol log: how many so far; waiting for more than a count.
log_count() { grep -c -- "$1" "$log" || true; }
wait_log() {
    local pattern=$1 count=$2 what=$3
    for _ in $(seq 600); do
        [ "$(log_count "$pattern")" -gt "$count" ] && return 0
        still_running "$what"
        sleep 0.05
    done
    fail "$what"
}
# An object is written interface@id by libwayland 1.21 (Debian 12), interface#id from 1.22 on.
released='wl_pointer[@#][0-9]*\.button([0-9]*, [0-9]*, 272, 0)'  # the left button let go
restored='xdg_toplevel[@#][0-9]*\.unset_maximized()'               # a window asks to leave the maximised state

# Clicks at a point of the screen and waits until the program has received the click.
click_handled() {
    local before
    before=$(log_count "$released")
    xdotool mousemove --sync "$1" "$2" click 1
    wait_log "$released" "$before" "the program never received the click at $1,$2"
}

# Whether the program's last window of this title is open: its toplevel made, and not
# destroyed since (the toolkit destroys it as it hides the window).
toplevel_open() {
    awk -v made="set_title(\"$1\")" '
        / -> xdg_toplevel[@#][0-9]+\.set_title\(/ && index($0, made) { match($0, /xdg_toplevel[@#][0-9]+/); id = substr($0, RSTART, RLENGTH); open = 1 }
        id != "" && index($0, " -> " id ".destroy()") { open = 0 }
        END { exit !(id != "" && open) }' "$log"
}
# Waits until the last window of this title is open, or closed.
wait_toplevel() {
    local title=$1 want=$2
    for _ in $(seq 600); do
        if toplevel_open "$title"; then [ "$want" = open ] && return 0; else [ "$want" = closed ] && return 0; fi
        still_running "no window \"$title\" $want"
        sleep 0.05
    done
    fail "the window \"$title\" never $want"
}
closed_asked='xdg_toplevel[@#][0-9]*\.close()'  # the compositor asks to close a window

# Fails unless the program still runs.
alive() {
    local status=0
    kill -0 "$APP_PID" 2>/dev/null && return 0
    wait "$APP_PID" || status=$?
    APP_PID=""
    tail -n 5 "$log"
    fail "$1 (the program ended with exit status $status)"
}
# In a wait: a program that has ended will show nothing more, and the wait fails at once.
still_running() { [ -z "$APP_PID" ] || alive "${1:-the program ended while a window was waited for}"; }

# GNOME Shell (mutter) on Wayland, shown in a window of the X server, on message buses of the
# scenario's own (it aborts without a system bus), with its settings kept in the scenario's
# home and no animation. It runs Xwayland for X11 programs: GNOME_X_DISPLAY names it. The
# shell starts in its overview, which is left before the program starts. The screen's size
# (device pixels) and, given, mutter's scale.
GNOME_GROUND="2,60,136"  # the default background colour, with no picture installed
start_gnome() {
    local size=${1:-1920x1080} scale=${2:-1}
    start_xvfb "$((${size%x*} + 16))x$((${size#*x} + 16))"
    xdotool mousemove --sync "$((${size%x*} + 8))" "$((${size#*x} + 8))"
    export XDG_RUNTIME_DIR="$E2E_DIR/run" HOME="$E2E_DIR/home"
    mkdir -p "$XDG_RUNTIME_DIR" "$HOME"
    chmod 700 "$XDG_RUNTIME_DIR"
    session_bus system
    session_bus
    gsettings set org.gnome.desktop.interface enable-animations false
    MUTTER_DEBUG_DUMMY_MODE_SPECS=$size MUTTER_DEBUG_DUMMY_MONITOR_SCALES=$scale \
        gnome-shell --nested --wayland --wayland-display pivro-wayland >"$E2E_DIR/wm.log" 2>&1 &
    WM_PID=$!
    export WAYLAND_DISPLAY=pivro-wayland XDG_CURRENT_DESKTOP=GNOME XDG_SESSION_TYPE=wayland
    GNOME_X_DISPLAY=""
    for _ in $(seq 300); do
        GNOME_X_DISPLAY=$(sed -n 's/.*Using public X11 display \(:[0-9]*\).*/\1/p' "$E2E_DIR/wm.log")
        [ -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ] && [ -n "$GNOME_X_DISPLAY" ] && break
        kill -0 "$WM_PID" 2>/dev/null || fail "GNOME Shell did not start: $(tail -n 3 "$E2E_DIR/wm.log")"
        sleep 0.05
    done
    [ -n "$GNOME_X_DISPLAY" ] || fail "GNOME Shell did not start: $(tail -n 3 "$E2E_DIR/wm.log")"
    # Xwayland lets in the clients that hold its key, as a session's programs do.
    GNOME_X_AUTHORITY=$(ls "$XDG_RUNTIME_DIR"/.mutter-Xwaylandauth.* 2>/dev/null | head -n1)
    # The overview shows the search field under the top bar; Escape leaves it, and the
    # desktop's ground fills the screen.
    local ground="" i
    for i in $(seq 300); do
        ground=$(screen_pixel 8 $((${size#*x} - 8)))
        [ "$ground" = "$GNOME_GROUND" ] && return 0
        [ $((i % 20)) = 10 ] && xdotool key Escape
        sleep 0.05
    done
    fail "GNOME Shell's desktop never showed (the screen's corner is rgb($ground))"
}

# "R,G,B" of a pixel of the whole screen.
screen_pixel() {
    "$IM_IMPORT" -window root -crop "1x1+$1+$2" +repage "$E2E_DIR/screen-pixel.png" 2>/dev/null || return 0
    pixel "$E2E_DIR/screen-pixel.png" 0 0
}

start_x() {
    start_xvfb "${1:-1280x1024}"
    openbox --sm-disable >"$E2E_DIR/wm.log" 2>&1 &
    WM_PID=$!
    for _ in $(seq 100); do [[ $(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null) == *window* ]] && break; sleep 0.05; done
    # openbox announces itself before it handles map requests, and a window mapped in between
    # can stay unmanaged and never shown (about one start in ten). A throw-away window that it
    # frames and shows proves it is ready; one left unshown is replaced.
    local probe ready=""
    for _ in $(seq 20); do
        xmessage -title pivro-wm-probe -geometry +0+0 probe >/dev/null 2>&1 &
        probe=$!
        for _ in $(seq 20); do
            if xdotool search --onlyvisible --name '^pivro-wm-probe$' >/dev/null 2>&1; then ready=1; break; fi
            sleep 0.05
        done
        kill "$probe" 2>/dev/null || true
        wait "$probe" 2>/dev/null || true
        [ -n "$ready" ] && break
    done
    [ -n "$ready" ] || fail "the window manager never showed a window"
    wait_no_window pivro-wm-probe
}

# The program started on the nested GNOME session as the desktop starts it (no platform
# named), with the settings file's defaults written out (6 letters, 7 rows, 10 questions, 50 %).
start_pivro_in_gnome() {
    PIVRO_QPA=session PIVRO_DISPLAY=$GNOME_X_DISPLAY PIVRO_XAUTHORITY=$GNOME_X_AUTHORITY
    pivro_environment
    local file
    file=$(settings_file)
    mkdir -p "$(dirname "$file")"
    printf '6\r\n7\r\n10\r\n50\r\n' >"$file"
    start_pivro
}

# The game window's proposal field on a screenshot of the screen, the window's client area at
# $gx,$gy; and whether letters typed since "$E2E_DIR/before.png" was taken changed at least
# $1 (default 40) pixels' width of it.
field_shot() { "$IM_IMPORT" -window root -crop "116x26+$((gx + 242))+$((gy + 580))" +repage "$1"; }
typed() {
    local changed
    field_shot "$E2E_DIR/after.png"
    changed=$("$IM_CONVERT" "$E2E_DIR/before.png" "$E2E_DIR/after.png" -compose difference -composite -threshold 0 \
        -format "%@" info: 2>/dev/null | sed -n 's/^\([0-9]*\)x.*/\1/p')
    echo "the letters typed changed ${changed:-0} pixels' width of the game's field"
    [ "${changed:-0}" -ge "${1:-40}" ]
}

# The program's folders, fresh for the scenario (start_pivro sets them up itself). No sound
# server is started on demand: where pulseaudio is installed (scripts/install-deps brings it
# with libcanberra-pulse), the PulseAudio client library would start one, for a user other
# than root, for every program that plays a notice's sound and finds no server in the
# scenario's runtime folder.
pivro_environment() {
    export XDG_CONFIG_HOME="$E2E_DIR/config" HOME="$E2E_DIR/home" XDG_RUNTIME_DIR="$E2E_DIR/run"
    mkdir -p "$XDG_CONFIG_HOME" "$HOME" "$XDG_RUNTIME_DIR"
    chmod 700 "$XDG_RUNTIME_DIR"
    export PULSE_CLIENTCONFIG="$E2E_DIR/pulse-client.conf"
    echo "autospawn = no" >"$PULSE_CLIENTCONFIG"
}

start_pivro() {
    pivro_environment
    # A real window on the X server (or the compositor), whatever platform the unit tests use;
    # "session": the program's own choice, as a player's desktop starts it (no QT_QPA_PLATFORM).
    if [ "$PIVRO_QPA" = session ]; then
        env -u QT_QPA_PLATFORM ${PIVRO_DISPLAY:+DISPLAY=$PIVRO_DISPLAY} ${PIVRO_XAUTHORITY:+XAUTHORITY=$PIVRO_XAUTHORITY} \
            "${PIVRO:?}" >"$E2E_DIR/pivro.log" 2>&1 &
    else
        QT_QPA_PLATFORM=$PIVRO_QPA QT_SCALE_FACTOR=${PIVRO_SCALE:-1} "${PIVRO:?}" >"$E2E_DIR/pivro.log" 2>&1 &
    fi
    APP_PID=$!
}

settings_file() { echo "$XDG_CONFIG_HOME/Kerlin'Soft/Pivro/paramètres.txt"; }

# Waits for a visible window of this exact title and of this size (client area); prints its id.
# Up to 30 s: on a loaded two-core machine the first start, with its font caches, can be slow.
wait_window() {
    local title=$1 size=${2:-} id
    for _ in $(seq 600); do
        for id in $(xdotool search --onlyvisible --name "^${title}\$" 2>/dev/null); do
            if [ -z "$size" ] || [ "$(client_size "$id")" = "$size" ]; then echo "$id"; return 0; fi
        done
        sleep 0.05
    done
    fail "no window \"$title\" ${size}"
}

wait_no_window() {
    local title=$1 size=${2:-} id found
    for _ in $(seq 600); do
        found=""
        for id in $(xdotool search --onlyvisible --name "^${title}\$" 2>/dev/null); do
            if [ -z "$size" ] || [ "$(client_size "$id")" = "$size" ]; then found=1; fi
        done
        [ -z "$found" ] && return 0
        sleep 0.05
    done
    fail "window \"$title\" ${size} still open"
}

client_size() { xwininfo -id "$1" 2>/dev/null | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w "x" h}'; }
client_origin() { xwininfo -id "$1" | awk '/Absolute upper-left X:/{x=$4} /Absolute upper-left Y:/{y=$4} END{print x, y}'; }

# Clicks at a point of a window's client area.
click_at() {
    local id=$1 x=$2 y=$3 ox oy
    read -r ox oy < <(client_origin "$id")
    # "--sync" waits for the pointer to move, so it is only asked for when it has to move.
    local X Y SCREEN WINDOW
    eval "$(xdotool getmouselocation --shell)"
    if [ "$X" -eq $((ox + x)) ] && [ "$Y" -eq $((oy + y)) ]; then
        xdotool click 1
    else
        xdotool mousemove --sync $((ox + x)) $((oy + y)) click 1
    fi
}

# The main window's two buttons, where they stand in its client area.
click_settings() { click_at "$1" 245 370; }  # "Paramètres"
click_start() { click_at "$1" 364 368; }     # "Commencer"

# Closes a window from its frame, as the player does (the window manager's Alt+F4).
close_window() {
    activate "$1"
    xdotool key alt+F4
}

# Screenshot of a window's client area into a file.
shoot() { "$IM_IMPORT" -window "$1" "$2"; }

# "R,G,B" of a pixel of an image.
pixel() {
    "$IM_CONVERT" "$1" -format "%[fx:int(255*p{$2,$3}.r)],%[fx:int(255*p{$2,$3}.g)],%[fx:int(255*p{$2,$3}.b)]" info:
}

# Each channel within the tolerance (default 0; JPEG pictures need a few units).
expect_pixel() {
    local file=$1 x=$2 y=$3 want=$4 tolerance=${5:-0} got
    got=$(pixel "$file" "$x" "$y")
    if ! awk -v a="$got" -v b="$want" -v t="$tolerance" 'BEGIN { split(a, p, ","); split(b, q, ",");
            for (i = 1; i <= 3; i++) { d = p[i] - q[i]; if (d < 0) d = -d; if (d > t) exit 1 } }'; then
        cp "$file" "$ARTIFACTS/$SCENARIO-$(basename "$file")"
        fail "pixel ($x,$y) of $(basename "$file") is $got, expected $want"
    fi
}

# Waits for the program to end; checks its exit status.
wait_exit() {
    local limit=${1:-5} status
    for _ in $(seq $((limit * 20))); do
        if ! kill -0 "$APP_PID" 2>/dev/null; then
            wait "$APP_PID" && status=0 || status=$?
            APP_PID=""
            [ "$status" -eq 0 ] || fail "pivro exited with $status"
            return 0
        fi
        sleep 0.05
    done
    fail "pivro still running after ${limit}s"
}

# "x y width height" of a window's frame, as the window manager draws it (its extents
# around the client area).
frame_geometry() {
    local id=$1 ox oy size l r t b
    read -r ox oy < <(client_origin "$id")
    size=$(client_size "$id")
    IFS=', ' read -r l r t b < <(xprop -id "$id" _NET_FRAME_EXTENTS | sed 's/.*= //')
    echo "$((ox - l)) $((oy - t)) $((${size%x*} + l + r)) $((${size#*x} + t + b))"
}

# Fails unless the window's frame stands in the middle of the screen, within 1 pixel.
expect_centred() {
    local id=$1 what=$2 x y w h sw sh
    read -r x y w h < <(frame_geometry "$id")
    read -r sw sh < <(xwininfo -root | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w, h}')
    local dx=$((2 * x + w - sw)) dy=$((2 * y + h - sh))  # twice the offset from the middle
    echo "$what: frame ${w}x${h} at $x,$y (off the middle by $dx/2, $dy/2 px)"
    [ "${dx#-}" -le 2 ] && [ "${dy#-}" -le 2 ] || fail "$what is not centred: frame ${w}x${h} at $x,$y on ${sw}x${sh}"
}

# The rows of an image, between columns x0 and x1, that hold dark pixels, as bands
# "top bottom", one a line: on a screenshot of text, one band per line of text. Bands of
# fewer than 5 rows are left out: the tails of g, p and q and the accents above capitals,
# which can stand apart from their line's letters.
dark_bands() {
    local file=$1 x0=$2 x1=$3 h
    h=$("$IM_CONVERT" "$file" -format %h info:)
    "$IM_CONVERT" "$file" -crop "$((x1 - x0))x${h}+${x0}+0" +repage -colorspace Gray -threshold 25% \
        -scale "1x${h}!" -depth 16 txt:- |
        # "x,y: (level…)": the first value is the grey level, which ImageMagick 7 (Debian 13)
        # writes alone where ImageMagick 6 (Debian 12) writes it three times.
        awk -F'[,: ()]+' 'NR > 1 { dark = ($3 < 65535) }
            dark && top == "" { top = $2 } !dark && top != "" { print top, $2 - 1; top = "" }
            END { if (top != "") print top, $2 }' | awk '$2 - $1 >= 4'
}

# How many pixels of an active window's title text the window manager draws: the white
# pixels of its title bar, the window icon at the left and the buttons at the right left out.
title_pixels() {
    local id=$1 x y w h shot=$E2E_DIR/title-bar.png top
    read -r x y w h < <(frame_geometry "$id")
    top=$(xprop -id "$id" _NET_FRAME_EXTENTS | sed 's/.*= //' | cut -d, -f3)
    "$IM_IMPORT" -window root -crop "$((w - 22 - 52))x${top}+$((x + 22))+${y}" +repage "$shot"
    "$IM_CONVERT" "$shot" -fx "(r > 0.94 && g > 0.94 && b > 0.94) ? 1 : 0" -format "%[fx:int(mean * w * h + 0.5)]" info:
}

# Fails unless a window shows its whole title: as many pixels of it as a wide window of the
# same title shows.
expect_whole_title() {
    local id=$1 title=$2 shown reference probe ref
    shown=$(title_pixels "$id")
    xmessage -name pivro-title-reference -title "$title" -geometry 600x40+0+0 x >/dev/null 2>&1 &
    probe=$!
    ref=""
    for _ in $(seq 100); do
        ref=$(xdotool search --onlyvisible --classname "^pivro-title-reference\$" 2>/dev/null | head -n1) && [ -n "$ref" ] && break
        sleep 0.05
    done
    [ -n "$ref" ] || fail "no reference window for the title \"$title\""
    xdotool windowactivate --sync "$ref" 2>/dev/null || true
    # Its title drawn as an active window's: the same count twice in a row.
    local last=-1
    for _ in $(seq 100); do
        reference=$(title_pixels "$ref")
        [ "$reference" -gt 0 ] && [ "$reference" = "$last" ] && break
        last=$reference
        sleep 0.1
    done
    kill "$probe" 2>/dev/null || true
    wait "$probe" 2>/dev/null || true
    echo "title \"$title\": $shown pixels drawn, $reference in a wide window"
    [ "$shown" -ge "$reference" ] || fail "the title \"$title\" is cut: $shown of its $reference pixels drawn"
    xdotool windowactivate --sync "$id" 2>/dev/null || true
}

# --- Waiting for what the program does -------------------------------------------------
# A scenario never sleeps for a set time: on a busy machine the program takes what time it
# takes. It waits for what it needs next (a window, its focus, its pixels, a file), and
# checks that something did not happen only after a later action has visibly been handled:
# the program handles the events of its windows in the order they came.

# Runs a check until it passes, for up to 30 s (for pixels that the program paints when it
# gets to it); the last try's failure is the scenario's.
eventually() {
    local deadline=$((SECONDS + ${EVENTUALLY_SECONDS:-30}))
    while [ "$SECONDS" -lt "$deadline" ]; do
        if ("$@") >"$E2E_DIR/eventually.log" 2>&1; then
            cat "$E2E_DIR/eventually.log"
            return 0
        fi
        sleep 0.1
    done
    "$@"
}

# Activates a window and waits until it has the keyboard: keys sent after this go to it.
activate() {
    local id=$1 focus
    for _ in $(seq 300); do
        xdotool windowactivate --sync "$id" >/dev/null 2>&1 || true
        focus=$(xdotool getwindowfocus 2>/dev/null || true)
        [ "$focus" = "$id" ] && return 0
        sleep 0.1
    done
    fail "window $id never took the keyboard focus"
}

# A French player's keyboard: AZERTY with its dead keys and with œ on AltGr+O, so that xdotool
# types every character on a key of the layout (the plain layout has no œ: xdotool would
# remap a spare key code, which the program may read before the new mapping). Checked,
# since the server may not take the first request while it starts.
french_keyboard() {
    for _ in $(seq 50); do
        setxkbmap -layout fr -variant oss 2>/dev/null || true
        [ "$(setxkbmap -query | awk '$1 == "layout:" {l = $2} $1 == "variant:" {v = $2} END {print l, v}')" = "fr oss" ] &&
            return 0
        sleep 0.1
    done
    fail "the French keyboard layout was not taken"
}

# Whether a rectangle of an image holds a focus mark: a run of at least LENGTH pixels of pure
# black in one row (the marks are solid black lines on the designed light grounds; the
# controls' own frames and letters are grey or antialiased, or shorter).
focus_mark_in() {
    local file=$1 x=$2 y=$3 w=$4 h=$5 length=$6
    "$IM_CONVERT" "$file" -crop "${w}x${h}+${x}+${y}" +repage -fill white +opaque black -negate \
        -morphology Erode "rectangle:${length}x1" -format '%[fx:maxima.r > 0.5 ? 1 : 0]' info:
}

# The settings dialog's controls: where each stands in the client area ("name x y width
# height") and the shortest line of its focus mark. The radio groups' items are named by the
# group and the count they stand for (columns5 ... rows9).
SETTINGS_CONTROLS=(
    "ok 448 280 73 41 30"
    "field 160 176 121 21 40"
    "slider 32 264 337 33 60"
    "help 64 232 65 25 20"
)
for _item in 0 1 2 3 4; do
    SETTINGS_CONTROLS+=("columns$((5 + _item)) 32 $((48 + 17 * _item)) 120 17 8" "rows$((5 + _item)) 256 $((48 + 17 * _item)) 120 17 8")
done

# The settings dialog's control that shows the focus mark on a screenshot whose client area
# starts at X,Y: its name, "none", or "several". Every control's rectangle is looked at by one
# run of the converter, as focus_mark_in does for one (a run per control would cost a busy
# machine seconds for each look).
settings_focus() {
    local file=$1 ox=$2 oy=$3 control name x y w h length names=() cuts=() marks found=none i=0
    for control in "${SETTINGS_CONTROLS[@]}"; do
        read -r name x y w h length <<<"$control"
        names+=("$name")
        cuts+=(\( -clone 0 -crop "${w}x${h}+$((ox + x))+$((oy + y))" +repage -morphology Erode "rectangle:${length}x1" \))
    done
    marks=$("$IM_CONVERT" "$file" -fill white +opaque black -negate "${cuts[@]}" -delete 0 \
        -format '%[fx:maxima.r > 0.5 ? 1 : 0]\n' info:)
    for mark in $marks; do
        if [ "$mark" = 1 ]; then
            [ "$found" = none ] && found=${names[$i]} || found=several
        fi
        i=$((i + 1))
    done
    [ "$i" = "${#names[@]}" ] || fail "the focus marks of $file could not be read"
    echo "$found"
}

# A screenshot of the settings dialog (its window id) into a file; prints where its client
# area starts in it. A scenario that finds its windows otherwise defines its own.
settings_shot() {
    shoot "$1" "$2"
    echo "0 0"
}

# Waits until the settings dialog shows the focus mark on this control, and on no other: for
# 30 s of the clock, the try that decides begun after them (a try takes from a few tenths of a
# second to several seconds on a busy machine), and no longer once the program has ended.
wait_settings_focus() {
    local dialog=$1 control=$2 what=$3 ox oy focus="" deadline=$((SECONDS + 30)) began
    while :; do
        began=$SECONDS
        read -r ox oy < <(settings_shot "$dialog" "$E2E_DIR/settings-focus.png")
        focus=$(settings_focus "$E2E_DIR/settings-focus.png" "$ox" "$oy")
        [ "$focus" = "$control" ] && return 0
        [ -z "$APP_PID" ] || kill -0 "$APP_PID" 2>/dev/null || fail "$what (the program ended; the focus was on: $focus)"
        [ "$began" -le "$deadline" ] || fail "$what (the focus is on: $focus)"
        sleep 0.05
    done
}

# Sends a key to the settings dialog and waits until the focus has reached this control: the
# next key goes only once this one has been handled. Keys sent back to back can reach the
# server together, and a press stamped with the same instant as the release before it is
# what a key held down sends: the program would take the second of two Tabs for a repeat.
settings_key() {
    local dialog=$1 key=$2 control=$3
    xdotool key "$key"
    wait_settings_focus "$dialog" "$control" "${4:-after $key, the focus did not reach $control in the settings dialog}"
}

# Counts the times a window is shown (mapped) from now on: watch_maps starts, maps_seen reads.
watch_maps() {
    stdbuf -oL xev -id "$1" -event structure -event property >"$E2E_DIR/maps-$1.log" 2>&1 &
    WATCHERS+=($!)
    # Watching once a property set on the window shows in the log.
    for _ in $(seq 200); do
        xprop -id "$1" -f _PIVRO_E2E_PROBE 8s -set _PIVRO_E2E_PROBE 1 2>/dev/null || true
        grep -q '^PropertyNotify' "$E2E_DIR/maps-$1.log" && return 0
        sleep 0.05
    done
    fail "cannot watch window $1"
}
maps_seen() { grep -c '^MapNotify' "$E2E_DIR/maps-$1.log" || true; }

# Waits until a file holds exactly these bytes (printf format).
wait_file() {
    local file=$1 want
    want=$(printf "$2" | od -An -c | tr -s ' ')
    for _ in $(seq 600); do
        [ -f "$file" ] && [ "$(od -An -c "$file" | tr -s ' ')" = "$want" ] && return 0
        sleep 0.05
    done
    fail "$file holds [$(od -An -c "$file" 2>/dev/null | tr -s ' ')], expected [$want]"
}

# A length in device-independent pixels as device pixels at a device pixel ratio, rounded as the toolkit
# rounds window sizes.
scaled() { awk -v r="$1" -v n="$2" 'BEGIN { printf "%d", n * r + 0.5 }'; }

# Sends an xdotool command to the window manager (an activation, say) and waits until openbox
# has handled it: a change of the number of desktops chained after it (one connection keeps
# their order), which openbox handles in turn and then shows on the root window; the number
# is then set back.
wm_handled() {
    local desktops
    desktops=$(xdotool get_num_desktops)
    xdotool "$@" set_num_desktops $((desktops + 1))
    for _ in $(seq 600); do [ "$(xdotool get_num_desktops)" = $((desktops + 1)) ] && break; sleep 0.05; done
    [ "$(xdotool get_num_desktops)" = $((desktops + 1)) ] || fail "the window manager did not handle: $*"
    xdotool set_num_desktops "$desktops"
    for _ in $(seq 600); do [ "$(xdotool get_num_desktops)" = "$desktops" ] && return 0; sleep 0.05; done
    fail "the window manager did not set the number of desktops back to $desktops"
}

# Waits until this window has the keyboard focus, without asking for it.
wait_focus() {
    local id=$1 what=$2 focus=""
    for _ in $(seq 600); do
        focus=$(xdotool getwindowfocus 2>/dev/null || true)
        [ "$focus" = "$id" ] && return 0
        sleep 0.05
    done
    fail "$what (the focus is on window $focus)"
}

# The visible windows of this title but none of these ids (a notice over the program's own
# windows of the same title); waits for one and prints its id.
wait_other_window() {
    local title=$1 id known
    shift
    for _ in $(seq 600); do
        for id in $(xdotool search --onlyvisible --name "^${title}\$" 2>/dev/null); do
            known=""
            for other in "$@"; do [ "$id" = "$other" ] && known=1; done
            [ -z "$known" ] && { echo "$id"; return 0; }
        done
        sleep 0.05
    done
    fail "no other window \"$title\""
}
