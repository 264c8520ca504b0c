#!/usr/bin/env bash
# A blind player: the whole game played by ear with the Orca screen reader, in a French
# session, speaking through speech-dispatcher and espeak-ng. What Orca speaks is written to a
# file by speech-dispatcher's output module as it goes; a listener that knows the board only
# from it decides each proposal (tests/e2e/listener.py), finds each word, hears "Gagné !", the
# next question, a refusal's reason, a question lost (its answer, then its last row with the
# next question), and "Fini !" at the end. Then the settings dialog: each control heard with
# its label, the difficulty's value as it changes, and the help text read line by line.
if [ -z "${PIVRO_ORCA_SESSION:-}" ]; then
    # Orca and the accessibility bus live on a session bus of the scenario's own.
    command -v dbus-run-session >/dev/null || { echo "no dbus-run-session: skipped"; exit 77; }
    PIVRO_ORCA_SESSION=1 exec dbus-run-session -- bash "$0" "$@"
fi
source "$(dirname "$0")/harness.sh"
# Orca 48 (Debian 13) handles a key press by asking the program whether its window is still
# active, which the program answers only once it has handled the same key: when that key
# opened a notice, Orca presents the notice from within the key's handling, then cuts it off
# to echo the key ("entrée"), and a refusal's reason or "Fini !" goes unheard. A player
# pressing Enter once all is said meets it too; until the program opens a notice only once
# Orca has had the key, the scenario is for Orca 43.
require_release orca 43
for tool in orca speech-dispatcher espeak-ng localedef /usr/libexec/at-spi-bus-launcher; do
    command -v "$tool" >/dev/null || fail "$tool is missing (scripts/install-deps installs it)"
done
[ -d /usr/share/i18n/locales ] || fail "the locales' sources are missing (package locales)"

# Orca runs once per user on a machine: it refuses to start while another runs, and its
# --replace kills the others. Scenarios that run it wait for one another.
exec 8>"${TMPDIR:-/tmp}/pivro-orca-$(id -u).lock"
flock 8
# One that the last scenario stopped may still be winding down.
for _ in $(seq 200); do pgrep -u "$(id -u)" -x orca >/dev/null || break; sleep 0.05; done
if pgrep -u "$(id -u)" -x orca >/dev/null; then echo "another Orca runs for this user: skipped"; exit 77; fi

pivro_environment
export XDG_DATA_HOME="$E2E_DIR/data"
# A French session: the game's texts, and Orca's own words, in French.
mkdir -p "$E2E_DIR/locale"
localedef -i fr_FR -f UTF-8 "$E2E_DIR/locale/fr_FR.UTF-8"
SPOKEN=$ARTIFACTS/$SCENARIO-spoken.txt  # kept, to be read when the scenario fails
: >"$SPOKEN"

# speech-dispatcher: one output module, which writes each text it is given to the log, then
# has espeak-ng say it (into nothing: the machine has no sound device). Its texts are in UTF-8,
# named "UTF8" rather than "utf-8": the generic module then makes them over into a copy of
# its own, as it does for any other character set. Under its own name, speech-dispatcher
# 0.12's module (Debian 13's) gives a single character or key to the command from memory
# already freed: each letter Orca echoes, and a value of one digit, came out as a few
# bytes of noise.
mkdir -p "$XDG_CONFIG_HOME/speech-dispatcher/modules" "$XDG_DATA_HOME/orca"
printf 'pcm.!default { type null }\n' >"$HOME/.asoundrc"
cat >"$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf" <<CONF
LogLevel 3
LogDir "$E2E_DIR"
AudioOutputMethod "alsa"
AddModule "recorder" "sd_generic" "recorder.conf"
DefaultModule recorder
DefaultLanguage "fr"
CONF
cat >"$XDG_CONFIG_HOME/speech-dispatcher/modules/recorder.conf" <<CONF
GenericExecuteSynth "printf '%s\\\\n' \\'\$DATA\\' >>$SPOKEN; printf '%s' \\'\$DATA\\' | espeak-ng -v fr --stdin -w /dev/null"
GenericLanguage "fr" "fr" "UTF8"
AddVoice "fr" "MALE1" "fr"
DefaultVoice "MALE1"
CONF
# Orca: speech only. With braille on it waits for a braille daemon.
cat >"$XDG_DATA_HOME/orca/user-settings.conf" <<CONF
{"general": {"enableBraille": false, "enableBrailleMonitor": false, "enableSpeech": true,
  "activeProfile": ["Default", "default"], "startingProfile": ["Default", "default"]},
 "profiles": {"default": {"profile": ["Default", "default"], "enableBraille": false}},
 "keybindings": {}, "pronunciations": {}}
CONF

start_x
export LOCPATH=$E2E_DIR/locale LANG=fr_FR.UTF-8 LANGUAGE=fr
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$E2E_DIR/atspi.log" 2>&1 &
WATCHERS+=($!)
speech-dispatcher -s -t 0 >"$E2E_DIR/speechd.out" 2>&1 &
WATCHERS+=($!)
# Orca's debug output, kept, tells what Orca still has to do (orca_idle). Orca writes it a
# line at a time only to a terminal, which script(1) gives it; script ends Orca when ended.
ORCA_DEBUG=$ARTIFACTS/$SCENARIO-orca-debug.txt
LC_ALL=fr_FR.UTF-8 script -qfec "orca --debug-file=/dev/stdout" "$ORCA_DEBUG" \
    >/dev/null 2>"$E2E_DIR/orca.log" &
ORCA_PID=$!
WATCHERS+=("$ORCA_PID")

# --- What was said ----------------------------------------------------------------------
spoken_count() { wc -l <"$SPOKEN"; }
# Waits until a line said after line $1 matches the pattern (grep -E); prints that line.
wait_said() {
    local from=$1 pattern=$2 line
    for _ in $(seq 600); do
        line=$(tail -n +"$((from + 1))" "$SPOKEN" | grep -E -m1 -- "$pattern" || true)
        [ -n "$line" ] && { echo "$line"; return 0; }
        sleep 0.05
    done
    echo "--- said since line $from:" >&2; tail -n +"$((from + 1))" "$SPOKEN" >&2
    fail "Orca never said /$pattern/"
}

# Waits until Orca has handled every event the program sent it so far: as many events taken
# from its queue (or, by Orca 43 in a flood of them, pruned) as were put in it, and the last
# one's handling finished. A key is pressed only then, as a listener presses the next key
# once all the last one brought has been said: Orca 48 hears the keys beside the program,
# not before it, and a key it handles while still working through the events of the ones
# before is taken with what they had become (a Return handled once its notice was open cut
# off the notice's text to echo "entrée").
orca_idle() {
    local queued taken last
    for _ in $(seq 600); do
        queued=$(grep -c "EVENT MANAGER: Queueing " "$ORCA_DEBUG" || true)
        taken=$(grep -cE "EVENT MANAGER: (Dequeued |Pruning [a-z]+:)" "$ORCA_DEBUG" || true)
        last=$(grep -E "EVENT MANAGER: Dequeued |^\^{5} (FINISHED PRIORITY-|PROCESS )" \
            "$ORCA_DEBUG" | tail -n 1)
        [ "$queued" -eq "$taken" ] && [[ $last == "^^^^^ "* ]] && return 0
        sleep 0.05
    done
    fail "Orca never got through the events it was sent ($taken of $queued taken)"
}
debug_lines() { wc -l <"$ORCA_DEBUG"; }
# Waits until Orca has taken from its queue, after line $1 of its debug output, an event
# matching the pattern.
wait_taken() {
    for _ in $(seq 600); do
        tail -n +"$(($1 + 1))" "$ORCA_DEBUG" | grep -Eq -- "EVENT MANAGER: Dequeued $2" && return 0
        sleep 0.05
    done
    fail "Orca never took /$2/ from its queue"
}

wait_said 0 "Lecteur d’écran activé" >/dev/null
mkdir -p "$(dirname "$(settings_file)")"
printf '5\r\n9\r\n3\r\n0\r\n' >"$(settings_file)"  # 5 letters, 9 rows, 3 questions, easy words
at=$(spoken_count)
# Under the address sanitizer, no leak check at the program's exit in this scenario only. With a
# screen reader listening, the toolkit's accessibility bridge keeps a copy of every key event
# until the screen reader's registry has answered for it, and when the answer comes after the
# window it was meant for is gone (a notice closed by the very key), the copy is never freed:
# each run leaks a few 88-byte key events made in the toolkit's application event filter, with
# no frame of the program's own in the way. The program's accessibility code keeps its leak
# check in the offscreen tests (tst_screen_reader, tst_board_accessible).
leak_check=${ASAN_OPTIONS:+$ASAN_OPTIONS:detect_leaks=0}
ASAN_OPTIONS=${leak_check:-${ASAN_OPTIONS-}} LC_ALL=fr_FR.UTF-8 QT_QPA_PLATFORM=xcb "${PIVRO:?}" >"$E2E_DIR/pivro.log" 2>&1 &
APP_PID=$!
main=$(wait_window Pivro 443x394)
activate "$main"
wait_said "$at" "Commencer bouton" >/dev/null
WORDS=$(dirname "$0")/../../resources/words/E5

# Types a word into the game window's field a letter at a time, each once Orca has echoed
# the one before and handled the program's events of its typing, the caret's move last; then
# proposes it. (Orca 48 falls behind with a word typed at once: it then says the letter at
# the caret as it is when it gets to each event, and a Return reaches it before the typing's
# events are all handled.)
propose() {
    local letter at line
    activate "$game"
    orca_idle
    for letter in $(printf '%s' "${1,,}" | grep -o .); do
        at=$(spoken_count)
        line=$(debug_lines)
        xdotool type "$letter"
        wait_said "$at" "^$letter\.? ?$" >/dev/null
        wait_taken "$line" "object:text-caret-moved"
        orca_idle
    done
    xdotool key Return
}

# Closes the open notice with Enter once Orca has said the notice's text ($2) and its button,
# all it presents of the notice, and handled all the program sent it (see orca_idle).
# $1: the notice's title; $3: the line from which the notice was said.
close_notice() {
    local notice
    notice=$(wait_window "$1")
    wait_said "$3" "$2" >/dev/null
    wait_said "$3" "^OK bouton" >/dev/null
    activate "$notice"
    orca_idle
    xdotool key Return
}

# What was said of the question announced after line $1: from its "Question n°" on, since the
# last row of the question before may be said just ahead of it.
question_heard() {
    tail -n +"$(($1 + 1))" "$SPOKEN" | sed -n '/Question n°/,$p'
}

# Loses one question: nine listed words that cannot be the answer, since none begins with the
# first letter heard; then the answer is heard, and once its notice is closed, the last row
# with the next question's start.
lose_question() {
    local game=$1 start=$2 first word row=0 at
    first=$(question_heard "$start" | grep -Eo -m1 "Ligne 1 : [A-Z] bien placée" | cut -c11)
    [ -n "$first" ] || fail "the question's start did not give its first letter"
    for word in $(tr -d '\r' <"$WORDS" | grep -v "^$first" | head -n 9); do
        row=$((row + 1))
        at=$(spoken_count)
        propose "${word,,}"
        [ "$row" -eq 9 ] && break  # the last row is said once the answer has been heard
        wait_said "$at" "Ligne $row : " >/dev/null
        wait_said "$at" "Ligne $((row + 1)) : " >/dev/null
    done
    local answered=$at
    at=$(spoken_count)
    next_start=$at
    close_notice Information "la réponse était : [A-Z]{5} !" "$answered"
    wait_said "$at" "Question n°3, Score : [0-9]+ Pts" >/dev/null
    # The module is handed a sentence at a time: the next question's first row may come later.
    wait_said "$at" "Ligne 1 : [A-Z] bien placée, vide, vide, vide, vide" >/dev/null
    # The speech is logged a sentence a line: the row stands on the line before the question's.
    heard=$(tail -n +"$((at + 1))" "$SPOKEN" | grep -B1 -m1 "Question n°3" | tr '\n' ' ')
    echo "after the answer: $heard"
    [[ $heard == "Ligne 9 : ${word:0:1} "* ]] || fail "the lost question's last row was not said with the next question: $heard"
}

# Plays one question by ear from the line where it was announced; $1: the window's id.
play_question() {
    local game=$1 start=$2 refuse=${3:-} word heard row=0 at
    question_heard "$start" >"$E2E_DIR/question.txt"
    grep -Eq "Ligne 1 : [A-Z] bien placée, vide, vide, vide, vide" "$E2E_DIR/question.txt" ||
        fail "the question's start did not give its first letter: $(cat "$E2E_DIR/question.txt")"
    if [ -n "$refuse" ]; then
        # A word not in the list: the refusal's reason, then the lost row and the next one.
        at=$(spoken_count)
        propose zzzzz
        close_notice Erreur "Votre mot n'est pas dans le dictionnaire" "$at"
        wait_said "$at" "Ligne 2 : [A-Z] bien placée" >/dev/null
        question_heard "$start" >"$E2E_DIR/question.txt"
        row=1
    fi
    while :; do
        row=$((row + 1))
        [ "$row" -le 9 ] || fail "the word was not found within the rows"
        word=$(python3 "$(dirname "$0")/listener.py" "$WORDS" "$E2E_DIR/question.txt")
        at=$(spoken_count)
        propose "$word"
        heard=$(wait_said "$at" "Ligne $row : |Gagné !")
        echo "row $row: $word -> $heard"
        if [[ $heard == *"Gagné !"* ]]; then WON_AT=$at; break; fi
        wait_said "$at" "Ligne $((row + 1)) : " >/dev/null
        question_heard "$start" >"$E2E_DIR/question.txt"
    done
}

orca_idle
at=$(spoken_count)
xdotool key Return  # "Commencer"
game=$(wait_window Pivro 815x637)
start=$(spoken_count)
wait_said "$at" "Question n°1, Score : 0 Pts" >/dev/null
wait_said "$at" "Ligne 1 : " >/dev/null
play_question "$game" "$at" refuse

at=$(spoken_count)
close_notice Information "Gagné !" "$WON_AT"
heard=$(wait_said "$at" "Question n°2, Score : [0-9]+ Pts")
echo "$heard"
wait_said "$at" "Ligne 1 : " >/dev/null
lose_question "$game" "$at"
play_question "$game" "$next_start"

at=$(spoken_count)
close_notice Information "Gagné !" "$WON_AT"
wait_said "$at" "Fini !" >/dev/null
notice=$(wait_other_window Pivro "$main" "$game")
wait_said "$at" "^OK bouton" >/dev/null  # all of the notice said (see close_notice)
activate "$notice"
orca_idle
xdotool key Return
wait_no_window Pivro 815x637
echo "game played to \"Fini !\" by ear"

# The settings dialog, each key sent once Orca has spoken what the one before did.
settings_key() {
    local at
    orca_idle
    at=$(spoken_count)
    xdotool key "$1"
    wait_said "$at" "$2"
}
activate "$main"
settings_key Tab "Paramètres bouton"
settings_key Return "OK bouton"
settings=$(wait_window Paramètres 536x340)
activate "$settings"
settings_key Tab "Nombre de colonnes"
settings_key Tab "Nombre de lignes"
settings_key Tab "Nombre de questions texte"
settings_key Tab "Difficulté glissière 0"
# The position is said with its unit where the toolkit hands screen readers a value's words:
# Qt 6.4's accessibility bridge gives them no object attributes, and they say the number.
unit=" %"
dpkg --compare-versions "$(dpkg-query -W -f='${Version}' libqt6gui6)" lt 6.8 && unit=""
settings_key Right "^1$unit ?$"
settings_key Right "^2$unit ?$"
# The help, read line by line as a player reads it: each Down says the next line whole.
settings_key Tab "Aide bouton"
settings_key Return "Pivro dispose de deux dictionnaires de mots" >/dev/null
help=$(wait_window "Aide sur la difficulté de Pivro" 632x409)
# The text as the program holds it, a line of the source for each of its lines.
sed -n '/HelpWindow::kHelpText =/,/;$/{s/^ *"\(.*\)"[;]\{0,1\}$/\1/p}' "$(dirname "$0")/../../windows/HelpWindow.cpp" |
    sed 's/\\n$//; s/\\"/"/g' >"$E2E_DIR/help.txt"
[ "$(wc -l <"$E2E_DIR/help.txt")" -eq 13 ] || fail "the help text was not found in the source"
tail -n +2 "$E2E_DIR/help.txt" | while IFS= read -r line; do
    orca_idle
    at=$(spoken_count)
    xdotool key Down
    wait_said "$at" "^$(printf '%s' "$line" | sed 's/[][\.*^$(){}?+|/]/\\&/g')\$" >/dev/null
done
close_window "$help"
wait_no_window "Aide sur la difficulté de Pivro" 632x409
close_window "$settings"
wait_no_window Paramètres 536x340
close_window "$main"
wait_exit 5
kill "$ORCA_PID"
wait "$ORCA_PID" 2>/dev/null || true  # gone before the lock is let go
echo "e2e Orca: passed"
