#!/usr/bin/env bash
# The settings file is a link to a character device (a node of its own, numbered as
# /dev/null): OK must not replace the device, as root could, but show "Impossible
# d'enregistrer les paramètres !" and leave the link and the node as they were. Needs root to
# make the node; skipped otherwise.
source "$(dirname "$0")/harness.sh"
source "$(dirname "$0")/hostile.sh"
[ "$(id -u)" -eq 0 ] || { echo "skipped: making a device node needs root"; exit 77; }
start_x
pivro_environment
folder=$(dirname "$(settings_file)")
mkdir -p "$folder"
mknod "$E2E_DIR/device" c 1 3
ln -s "$E2E_DIR/device" "$(settings_file)"
start_pivro
main=$(wait_window Pivro 443x394)

click_settings "$main"
dialog=$(wait_window "Paramètres" 536x340)
wait_settings_focus "$dialog" ok "the settings dialog opened without the focus on OK"
click_at "$dialog" 484 300                                  # OK
notice=$(wait_other_window Erreur "$main" "$dialog")
echo "OK on a link to a device: the error notice opened"
xdotool windowactivate --sync "$notice" 2>/dev/null || true
xdotool key Return
wait_unmapped "$notice" "the notice"
wait_no_window "Paramètres"
kind=$(stat -c %F "$E2E_DIR/device")
echo "the node after OK: $kind, $(stat -c '%t,%T' "$E2E_DIR/device")"
[ "$kind" = "character special file" ] || fail "the device node became a $kind"
[ "$(stat -c '%t,%T' "$E2E_DIR/device")" = "1,3" ] || fail "the device node's numbers changed"
[ -L "$(settings_file)" ] || fail "the link was replaced"
[ "$(readlink "$(settings_file)")" = "$E2E_DIR/device" ] || fail "the link leads elsewhere"
leftovers=$(ls -A "$folder")
[ "$leftovers" = "paramètres.txt" ] || fail "beside the settings file: $leftovers"
close_window "$main"
wait_exit 5
echo "e2e settings device: passed"
