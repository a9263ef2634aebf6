#!/usr/bin/env bash
# Builds the fuzz targets (the preset "fuzz"), runs their tests (each target
# once over the inputs of fuzz/regressions/<target>/, bugs found before, and
# of its seed corpus), then runs every target for a while from a scratch
# copy of its seed corpus, all at the same time.
# Usage: fuzz/smoke.sh [seconds per target, default 60]
# FUZZ_CPUS, a list of CPU numbers, gives each run a CPU of its own, in
# order (taskset); without it the runs share the CPUs of this process.
# The jobs of the build and its tests come from CMAKE_BUILD_PARALLEL_LEVEL
# and CTEST_PARALLEL_LEVEL. Fails on any crash, sanitizer report, failed
# check or hang.
set -euo pipefail
seconds=${1:-60}
here="$(cd "$(dirname "$0")" && pwd)"
cd "$here/.."
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
ctest --preset fuzz
build="$PWD/build-fuzz/fuzz"

# Every fuzz/fuzz_*.cc that this build made a target of.
targets=()
for source in "$here"/fuzz_*.cc; do
  target=$(basename "$source" .cc)
  [ -x "$build/$target" ] && targets+=("$target")
done
read -ra cpus <<<"${FUZZ_CPUS:-}"

work="$(mktemp -d)"
pids=()
trap 'for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done; rm -rf "$work"' EXIT
for i in "${!targets[@]}"; do
  target=${targets[$i]}
  pin=()
  [ ${#cpus[@]} -gt 0 ] && pin=(taskset -c "${cpus[$((i % ${#cpus[@]}))]}")
  # New inputs go to a scratch copy of the corpus, so the run leaves the
  # repository as it was; crashes are kept in the scratch folder.
  cp -r "$here/corpus/$target" "$work/$target.corpus"
  "${pin[@]}" "$build/$target" "$work/$target.corpus" -max_total_time="$seconds" -max_len=4096 \
    -timeout=10 -rss_limit_mb=2048 -close_fd_mask=2 -print_final_stats=1 \
    -artifact_prefix="$work/$target-" >"$work/$target.log" 2>&1 &
  pids+=($!)
done
echo "fuzz runs: ${targets[*]}, ${seconds}s each${FUZZ_CPUS:+, on CPUs $FUZZ_CPUS}"

failed=0
for i in "${!targets[@]}"; do
  target=${targets[$i]}
  if wait "${pids[$i]}"; then
    executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/$target.log")
    rss=$(sed -n 's/^stat::peak_rss_mb: *//p' "$work/$target.log")
    coverage=$(grep -oE 'cov: [0-9]+ ft: [0-9]+' "$work/$target.log" | tail -1)
    echo "== $target: $executions executions, $coverage, peak RSS $rss MB"
  else
    failed=$((failed + 1))
    tail -60 "$work/$target.log"
    for crash in "$work/$target"-*; do
      [ -e "$crash" ] && { echo "reproducer: $crash"; base64 "$crash" | head -c 4000; echo; }
    done
    echo "FAILED: $target"
  fi
done
echo "fuzz smoke runs: $((${#targets[@]} - failed)) passed, $failed failed"
[ "$failed" -eq 0 ]
