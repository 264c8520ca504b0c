#!/usr/bin/env bash
# The program starts to its main window, opens and closes both modal windows, and ends
# with 0 when its main window is closed.
source "$(dirname "$0")/harness.sh"
start_x
start_pivro
main=$(wait_window Pivro 443x394)
main_painted() {
    shoot "$main" "$E2E_DIR/main.png"
    expect_pixel "$E2E_DIR/main.png" 5 5 "255,0,0" 6      # the banner's red ground (JPEG)
    expect_pixel "$E2E_DIR/main.png" 440 390 "255,0,0"    # the window's red
    [ "$(pixel "$E2E_DIR/main.png" 200 55)" != "255,0,0" ] || fail "no title letters on the banner"
}
eventually main_painted
[ -z "$(xdotool search --onlyvisible --name '^Pivro$' 2>/dev/null | while read -r w; do [ "$(client_size "$w")" = 350x161 ] && echo "$w"; done)" ] \
    || fail "the splash window is still on screen"
# Desktops match the window to its menu entry (and icon) by the class the entry names.
entry=$(dirname "$0")/../../resources/desktop/org.kerlinsoft.Pivro.desktop
want_class=$(sed -n 's/^StartupWMClass=//p' "$entry")
got_class=$(xprop -id "$main" WM_CLASS | sed -n 's/.*= ".*", "\(.*\)"$/\1/p')
[ -n "$want_class" ] && [ "$got_class" = "$want_class" ] || fail "window class \"$got_class\", the menu entry names \"$want_class\""
# Read whole: grep -q would stop reading early, and xprop's broken pipe fail the pipeline.
# Every size of the icon, decoded while the splash was up.
icons=$(xprop -id "$main" _NET_WM_ICON)
for size in 16 24 32 48 64 128; do
    [[ $icons == *"Icon ($size x $size)"* ]] || fail "no $size-pixel window icon"
done

click_settings "$main"
settings=$(wait_window "Paramètres" 536x340)
icons=$(xprop -id "$settings" _NET_WM_ICON)
[[ $icons == *"Icon (16 x 16)"* ]] || fail "the settings dialog has no window icon"
close_window "$settings"
wait_no_window "Paramètres"

click_start "$main"
game=$(wait_window Pivro 815x637)
close_window "$game"
wait_no_window Pivro 815x637

close_window "$main"
wait_exit 5
echo "e2e main window: passed"
