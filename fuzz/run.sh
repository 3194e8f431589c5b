#!/usr/bin/env bash
# Builds the fuzz targets, seeds each from the test fixtures, runs every
# target for FUZZ_SECONDS at the same time, then prints one line per target:
#   fuzz.<target>_execs: N runs
# and, for a target that failed, its log and the input it kept.
# Usage: fuzz/run.sh BUILD_FOLDER
set -uo pipefail
cd "$(dirname "$0")/.."
build=${1:?build folder}
seconds=${FUZZ_SECONDS:-60}

cmake -S fuzz -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null || exit 1
cmake --build "$build" -j "$(nproc)" >/dev/null || exit 1
rm -rf "$build/seeds" "$build/crashes" && mkdir -p "$build/crashes"
"$build/write_seeds" "$build/seeds" || exit 1

targets=()
for source in fuzz/*.cpp; do targets+=("$(basename "$source" .cpp)"); done

for t in "${targets[@]}"; do
    mkdir -p "$build/corpus/$t"
    "$build/fuzz_$t" -max_total_time="$seconds" -max_len=20000 -print_final_stats=1 \
        -artifact_prefix="$build/crashes/$t-" "$build/corpus/$t" "$build/seeds/$t" \
        >"$build/$t.log" 2>&1 &
done
wait

failed=0
for t in "${targets[@]}"; do
    # "Done N runs" at the end of a whole run; a crash leaves only the "#N" status lines.
    runs=$(sed -n 's/^Done \([0-9]*\) runs.*/\1/p' "$build/$t.log" | tail -1)
    [ -n "$runs" ] || runs=$(sed -n 's/^#\([0-9]*\).*/\1/p' "$build/$t.log" | tail -1)
    echo "fuzz.${t}_execs: ${runs:-0} runs"
    for input in "$build/crashes/$t-"*; do
        [ -e "$input" ] || continue
        failed=1
        echo "fuzz.$t: FAILED on input $input"
        grep -E 'ERROR|property broken|SUMMARY|^ *#[0-9]+ 0x' "$build/$t.log" | head -12
    done
done
exit $failed
