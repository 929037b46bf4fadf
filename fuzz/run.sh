#!/usr/bin/env bash
# Builds the fuzz drivers with clang and libFuzzer and runs each for SECONDS (default 20),
# all at once, starting from the seed corpus in fuzz/corpus/<driver>/. New inputs go to a
# scratch corpus, so the repository's seeds stay as they are. A finding stops its driver;
# the input that found it is kept as fuzz-findings/<driver>/crash-* and the script fails.
#   fuzz/run.sh [SECONDS] [DRIVER...]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}
shift || true
drivers=("$@")
if [ ${#drivers[@]} -eq 0 ]; then  # every driver: each has its seed corpus
  for corpus in fuzz/corpus/*/; do drivers+=("$(basename "$corpus")"); done
fi
build=build-fuzz
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DLEXOMAT_FUZZ=ON -DLEXOMAT_TESTS=OFF \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target "${drivers[@]}" >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for d in "${drivers[@]}"; do
  mkdir -p "$work/$d" "fuzz-findings/$d"
  UBSAN_OPTIONS=halt_on_error=1 "$build/fuzz/$d" -max_total_time="$seconds" -timeout=10 -max_len=8192 \
    -print_final_stats=1 -artifact_prefix="fuzz-findings/$d/" "$work/$d" "fuzz/corpus/$d" >"$work/$d.log" 2>&1 &
done
failed=0
wait || failed=1
printf '%-20s %12s %10s %12s\n' driver inputs seconds inputs/s
for d in "${drivers[@]}"; do
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/$d.log")
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$work/$d.log")
  if [ -z "$runs" ] || [ -n "$(ls -A "fuzz-findings/$d")" ]; then
    failed=1
    echo "$d: finding (log follows)"
    tail -40 "$work/$d.log"
    continue
  fi
  rmdir "fuzz-findings/$d" 2>/dev/null || true
  printf '%-20s %12s %10s %12s\n' "$d" "$runs" "$seconds" "$rate"
done
rmdir fuzz-findings 2>/dev/null || true
exit $failed
