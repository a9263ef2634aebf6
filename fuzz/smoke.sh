#!/usr/bin/env bash
# Builds the fuzz targets and runs each for a while from its seed corpus.
# Usage: fuzz/smoke.sh [seconds per target, default 60] [build dir]
# Fails on any crash, sanitizer report, failed check or hang. The inputs of
# fuzz/regressions/<target>/ (bugs found before) are run first, once each.
set -euo pipefail
seconds=${1:-60}
here="$(cd "$(dirname "$0")" && pwd)"
build="${2:-$here/../build-fuzz}"
cmake -S "$here" -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j 4

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
targets=(fuzz_input fuzz_outfix fuzz_session fuzz_formulas fuzz_arith)
for target in "${targets[@]}"; do
  if [ -d "$here/regressions/$target" ] && [ -n "$(ls -A "$here/regressions/$target")" ]; then
    echo "== $target: regression inputs"
    "$build/$target" "$here/regressions/$target"/* >"$work/$target.regressions.log" 2>&1 ||
      { tail -40 "$work/$target.regressions.log"; echo "FAILED: $target regressions"; exit 1; }
  fi
  echo "== $target: ${seconds}s"
  # New inputs go to a scratch copy of the corpus, so the run leaves the
  # repository as it was; crashes are kept in the scratch folder.
  cp -r "$here/corpus/$target" "$work/$target.corpus"
  if ! "$build/$target" "$work/$target.corpus" -max_total_time="$seconds" -max_len=4096 \
      -timeout=10 -rss_limit_mb=2048 -close_fd_mask=2 -print_final_stats=1 \
      -artifact_prefix="$work/$target-" >"$work/$target.log" 2>&1; then
    tail -60 "$work/$target.log"
    for crash in "$work/$target"-*; do
      [ -e "$crash" ] && { echo "reproducer: $crash"; base64 "$crash" | head -c 4000; echo; }
    done
    echo "FAILED: $target"
    exit 1
  fi
  grep -E "^#[0-9]+.*DONE|stat::number_of_executed_units|stat::peak_rss_mb" "$work/$target.log" || true
done
echo "fuzz smoke runs: ${#targets[@]} passed, 0 failed"
