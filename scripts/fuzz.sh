#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer, UBSan) and runs each
# for SECONDS (default 60), starting from the seeds kept in tests/fuzz/corpus. New inputs
# and anything found go to build-fuzz/found/TARGET, never into the tree. Prints the
# executions and findings per target; the exit code is 1 when any target found something.
#   scripts/fuzz.sh [SECONDS] [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
case "$seconds" in '' | *[!0-9]*) echo "usage: scripts/fuzz.sh [SECONDS] [TARGET...]"; exit 2 ;; esac
clang=$(command -v clang++ || true)
[ -n "$clang" ] || { echo "fuzz: no clang++; install it with scripts/install-deps.sh all"; exit 1; }
cmake -S tests/fuzz -B build-fuzz -DCMAKE_CXX_COMPILER="$clang" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-fuzz -j 4 >/dev/null
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(command_line pixel mine_reader solitaire_engine checkers_engine mine_game checkers_game checkers_reader solitaire_game solitaire_reader)

failed=0
printf '%-18s %12s %8s  %s\n' target executions corpus findings
for target in "${targets[@]}"; do
    found=build-fuzz/found/$target
    mkdir -p "$found"
    log=build-fuzz/$target.log
    set +e
    "build-fuzz/${target}_fuzz" -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$found/" \
        "$found" "tests/fuzz/corpus/$target" >"$log" 2>&1
    code=$?
    set -e
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    corpus=$(find "$found" -maxdepth 1 -type f ! -name 'crash-*' ! -name 'leak-*' ! -name 'timeout-*' ! -name 'oom-*' | wc -l)
    if [ "$code" -eq 0 ]; then
        findings=none
    else
        failed=1
        findings="$(grep -m1 -E 'fuzz check failed|SUMMARY' "$log" || echo "exit code $code"); input in $found, log $log"
    fi
    printf '%-18s %12s %8s  %s\n' "$target" "${runs:-?}" "$corpus" "$findings"
done
exit $failed
