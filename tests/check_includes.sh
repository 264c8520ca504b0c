#!/usr/bin/env bash
# The include check passes on the project, and fails, naming the line, on a small tree whose
# lower layer includes from a higher one.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
check=$root/scripts/check-includes

"$check" "$root" || { echo "FAIL: the project's own includes break its layers"; exit 1; }

tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
cp "$root/HACKING.md" "$tree/"
mkdir -p "$tree/words" "$tree/game" "$tree/platform/gui"
printf '#include "game/Game.h"\n' >"$tree/game/Game.cpp"
printf '#include "platform/StringList.h"\n#include "base/Notices.h"\n' >"$tree/words/Good.cpp"
printf '#include <vector>\n\n#include "game/Game.h"\n' >"$tree/words/Bad.h"
printf '#include "windows/MainWindow.h"\n' >"$tree/platform/gui/Up.cpp"

if out=$("$check" "$tree" 2>&1); then
    echo "FAIL: back-pointing includes passed the check"; exit 1
fi
echo "$out"
grep -q '^words/Bad.h:3: #include "game/Game.h"' <<<"$out" || { echo "FAIL: the words → game include not named with its line"; exit 1; }
grep -q '^platform/gui/Up.cpp:1: ' <<<"$out" || { echo "FAIL: the platform/gui → windows include not named"; exit 1; }
if grep -q 'Good.cpp\|game/Game.cpp' <<<"$out"; then echo "FAIL: an allowed include was reported"; exit 1; fi
echo "include check: OK"
