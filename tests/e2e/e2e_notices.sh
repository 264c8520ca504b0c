#!/usr/bin/env bash
# Notices as the player meets them: each line of text on one line of the dialog, the dialog
# wide enough for its title, its frame in the middle of the screen. Keys are real key events
# sent to the focused window.
source "$(dirname "$0")/harness.sh"
start_x
start_pivro
main=$(wait_window Pivro 443x394)
folder=$(dirname "$(settings_file)")
mkdir -p "$folder"

# The visible window of this title that is none of the program's own windows; prints its id.
wait_notice() { wait_other_window "$1" "$main" "${game:-}"; }

# Checks the open notice of this title: its text drawn in this many lines (blank lines hold
# no pixels and do not count), its frame centred; then closes it with Enter.
check_notice() {
    local title=$1 lines=$2 name=$3 id
    id=$(wait_notice "$title")
    eventually notice_text "$id" "$title" "$lines" "$name"
    eventually expect_centred "$id" "notice $name"
    eventually expect_whole_title "$id" "$title"
    activate "$id"
    xdotool key Return
    for _ in $(seq 600); do [[ $(xwininfo -id "$id" 2>/dev/null) == *IsViewable* ]] || return 0; sleep 0.05; done
    fail "notice $name still open"
}

notice_text() {
    local id=$1 title=$2 lines=$3 name=$4 shot width bands text_lines x0=48
    shot=$E2E_DIR/notice-$name.png
    shoot "$id" "$shot"
    width=$(client_size "$id" | cut -dx -f1)
    [ "$title" = Pivro ] && x0=0   # the plain message has no icon
    # Dark rows right of the icon: the lines of the text, then the OK button's caption.
    bands=$(dark_bands "$shot" "$x0" "$width" | wc -l)
    text_lines=$((bands - 1))
    echo "notice \"$title\" ($name): client $(client_size "$id"), text in $text_lines line(s)"
    if [ "$text_lines" -ne "$lines" ]; then
        cp "$shot" "$ARTIFACTS/$SCENARIO-$name.png"
        fail "notice $name: text drawn in $text_lines lines, expected $lines"
    fi
}

# A settings file with no valid column count: OK refuses it.
printf '3\r\n5\r\n1\r\n50\r\n' >"$(settings_file)"
click_settings "$main"
settings=$(wait_window "Paramètres" 536x340)
click_at "$settings" 484 300                    # OK
check_notice Erreur 2 no-column                 # "Erreur !" / "Vous n'avez pas coché de nombre de colonnes !"
close_window "$settings"
wait_no_window "Paramètres"

# A folder where the settings file should be: the file cannot be written.
rm -f "$(settings_file)"
mkdir "$(settings_file)"
click_settings "$main"
settings=$(wait_window "Paramètres" 536x340)
click_at "$settings" 484 300
check_notice Erreur 2 not-saved                 # "Erreur !" / "Impossible d'enregistrer les paramètres !"
wait_no_window "Paramètres"
rmdir "$(settings_file)"

# One question of five rows lost with five proposals of the wrong length.
printf '5\r\n5\r\n1\r\n0\r\n' >"$(settings_file)"
click_start "$main"
game=$(wait_window Pivro 815x637)
for row in 1 2 3 4 5; do
    activate "$game"
    xdotool type --delay 30 "abc"
    xdotool key Return
    check_notice Erreur 3 "wrong-length-$row"   # "Erreur !", "Votre mot …", "Vous perdez …"
done
check_notice Information 1 answer               # "la réponse était : … !"
check_notice Pivro 1 end                        # "Fini !"
wait_no_window Pivro 815x637

close_window "$main"
wait_exit 5
echo "e2e notices: passed"
