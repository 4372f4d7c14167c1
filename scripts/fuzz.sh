#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build-fuzz/ and runs each on its seeds (the asset
# files of its kind) and kept findings (tests/fuzz/corpus/<target>/).
#   scripts/fuzz.sh [RUNS]     RUNS inputs per target (default 1000000)
# A crash leaves its input as build-fuzz/findings/<target>/crash-*; mend the reader, then keep
# the input under tests/fuzz/corpus/<target>/ so the seed test replays it from then on.
set -euo pipefail
cd "$(dirname "$0")/.."
RUNS=${1:-1000000}
BUILD=${FUZZ_BUILD_DIR:-build-fuzz}
JOBS=${JOBS:-$(nproc)}
cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DPLUMBLINE_FUZZ=ON -DPLUMBLINE_BENCH=OFF > /dev/null
targets=(tables scenes templates controllers records replays)
cmake --build "$BUILD" -j "$JOBS" --target "${targets[@]/#/fuzz_}"
seeds() {
  case "$1" in
    tables) echo assets/Config ;; scenes) echo assets/Scenes ;; templates) echo assets/Templates ;;
    controllers) echo assets/Animations ;; *) ;;
  esac
}
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
status=0
for t in "${targets[@]}"; do
  work="$BUILD/fuzz-corpus/$t"; found="$BUILD/findings/$t"
  mkdir -p "$work" "$found" "tests/fuzz/corpus/$t"
  dirs=("$work" "tests/fuzz/corpus/$t")
  s=$(seeds "$t"); [ -n "$s" ] && dirs+=("$s")
  echo "fuzz: $t, $RUNS inputs"
  if ! "$BUILD/fuzz_$t" -runs="$RUNS" -max_len=8192 -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$found/" "${dirs[@]}" 2> "$BUILD/fuzz-$t.log"; then
    echo "fuzz: $t FOUND a problem; see $BUILD/fuzz-$t.log and $found/"; status=1
  fi
  grep -E "stat::number_executed_units|Done [0-9]+ runs" "$BUILD/fuzz-$t.log" | tail -1 || true
done
exit $status
