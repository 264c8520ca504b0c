#!/usr/bin/env bash
# The fuzz targets as scripts/fuzz builds and runs them: every tests/fuzz/fuzz_*.cpp is in the
# one list of tests/fuzz/CMakeLists.txt, the fuzz preset (clang, libFuzzer, the sanitizers)
# builds each listed target in build/fuzz, and each replays its seed corpus and fuzzes for a
# fixed count of runs from a fixed seed. Without clang, or without its libFuzzer, nothing can
# be built: the check says so and is skipped (exit status 77).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$root/build/fuzz
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

if ! command -v clang++ >/dev/null; then
    echo "SKIPPED: clang++ is not installed, so the fuzz targets cannot be built (scripts/install-deps installs it)"
    exit 77
fi
if ! echo 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }' |
        clang++ -fsanitize=fuzzer -x c++ - -o "$work/probe" 2>/dev/null; then
    echo "SKIPPED: clang++ has no libFuzzer here, so the fuzz targets cannot be built (scripts/install-deps installs libclang-rt-dev)"
    exit 77
fi

cd "$root"
cmake --preset fuzz >"$work/configure.log" 2>&1 || { cat "$work/configure.log"; echo "FAIL: the fuzz preset did not configure"; exit 1; }
listed=$build/tests/fuzz/targets.txt

# Every target's source is listed.
names=$(cut -d' ' -f1 "$listed" | sort)
sources=$(cd "$root/tests/fuzz" && ls fuzz_*.cpp | sed 's/\.cpp$//' | sort)
if [ "$names" != "$sources" ]; then
    echo "FAIL: the fuzz targets listed in tests/fuzz/CMakeLists.txt ($(echo $names)) are not the fuzz_*.cpp files ($(echo $sources))"
    exit 1
fi

# The preset's own build, as scripts/fuzz runs it.
cmake --build --preset fuzz --parallel "${FUZZ_CHECK_JOBS:-4}" >"$work/build.log" 2>&1 ||
    { tail -n 40 "$work/build.log"; echo "FAIL: the fuzz preset did not build"; exit 1; }
while read -r name _library corpus option; do
    program=$build/tests/fuzz/$name
    [ -x "$program" ] || { echo "FAIL: $name was not built"; exit 1; }
    log=$work/$name.log
    # The seed corpus replayed, then 2,000 inputs from seed 1, new ones kept in a folder of
    # the check's own (the first folder named), not in the corpus.
    mkdir "$work/$name"
    if ! "$program" -runs=0 "$root/tests/fuzz/corpus/$corpus" >"$log" 2>&1 ||
       ! "$program" -runs=2000 -seed=1 ${option:-} "$work/$name" "$root/tests/fuzz/corpus/$corpus" >>"$log" 2>&1; then
        tail -n 30 "$log"; echo "FAIL: $name"; exit 1
    fi
    echo "$name: corpus of $(ls "$root/tests/fuzz/corpus/$corpus" | wc -l) inputs replayed, 2000 runs from seed 1: $(grep -E '^#[0-9]+[[:space:]]+DONE' "$log" | tail -n 1 | sed -E 's/^#[0-9]+[[:space:]]+DONE[[:space:]]+//')"
done <"$listed"
echo "fuzz targets: $(wc -l <"$listed") built and run"
