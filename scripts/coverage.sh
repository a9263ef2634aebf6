#!/usr/bin/env bash
# Line coverage of the test suite: builds with --coverage (the preset
# "coverage") in a build directory of its own, runs every test, and prints
# the line coverage of
# each folder of the program (console/, screen/, formula/, app/). Test
# sources, the test support, the benchmarks and the fuzz targets are left
# out of the figures. The calculator that the tests start writes its counts
# at every end, std::exit and _exit alike (cmake/coverage.cmake).
#
# Five groups of the fault tests are left out of this run, and the script
# says so: the coverage runtime writes its data through allocations and into
# files at the end, so a run with its allocations refused (allocations,
# terminal), its memory limited (memorylimit) or its file size limited
# (filesize) also fails to write its counts and reports that on standard
# error, which those tests take for a fault of the program; with the heap
# refused before main (beforemain) the runtime crashes as it writes them.
# Their lines are counted only as far as the other tests reach them. The
# figures are printed even when a test fails; the status is then 1.
# Usage: scripts/coverage.sh [build dir, default build-cov in the repo]
# A detailed HTML report is left in the build dir (coverage/index.html)
# when gcovr is used. The jobs of the build and of the tests are
# CMAKE_BUILD_PARALLEL_LEVEL and CTEST_PARALLEL_LEVEL, by default the CPUs.
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$repo/build-cov}"
export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
export CTEST_PARALLEL_LEVEL=${CTEST_PARALLEL_LEVEL:-$(nproc)}

if ! command -v gcovr >/dev/null && ! command -v lcov >/dev/null; then
  if [ "$(id -u)" = 0 ] && command -v apt-get >/dev/null; then
    { apt-get update -qq && apt-get install -y -qq gcovr; } >/dev/null 2>&1 || true
  fi
fi

(cd "$repo" && cmake --preset coverage -B "$build" >/dev/null)
cmake --build "$build"
# Counts from an earlier run would be added to this one's.
find "$build" -name '*.gcda' -delete
leftout='^faults\.(allocations|beforemain|terminal|memorylimit|filesize)$'
testsfailed=0
ctest --test-dir "$build" --output-on-failure -E "$leftout" || testsfailed=1

folders=(console screen formula app)
exclude='.*_test\.cc$'
echo
echo "Line coverage of the test suite, per folder (without the fault groups allocations,"
echo "beforemain, terminal, memorylimit and filesize, which the coverage runtime disturbs):"
if command -v gcovr >/dev/null; then
  summary="$build/coverage.json"
  mkdir -p "$build/coverage"
  filters=()
  for f in "${folders[@]}"; do filters+=(--filter "$repo/$f/"); done
  # The counts of this build only: searched from the repository, gcovr
  # would add those of any other coverage build kept there.
  gcovr -r "$repo" "$build" --object-directory "$build" "${filters[@]}" --exclude "$exclude" \
    --exclude-directories '.*/CompilerIdCXX$' \
    --json-summary "$summary" --json-summary-pretty \
    --html-details "$build/coverage/index.html" >/dev/null
  python3 - "$summary" "${folders[@]}" <<'PY'
import json, sys
data = json.load(open(sys.argv[1]))
folders = sys.argv[2:]
totals = {f: [0, 0] for f in folders}
for entry in data["files"]:
    top = entry["filename"].split("/")[0]
    if top in totals:
        totals[top][0] += entry["line_covered"]
        totals[top][1] += entry["line_total"]
allcovered = sum(c for c, _ in totals.values())
alltotal = sum(t for _, t in totals.values())
for f in folders:
    c, t = totals[f]
    print(f"  {f + '/':10} {c:6d} of {t:6d} lines  {100.0 * c / t if t else 0:5.1f}%")
print(f"  {'total':10} {allcovered:6d} of {alltotal:6d} lines  {100.0 * allcovered / alltotal if alltotal else 0:5.1f}%")
PY
elif command -v lcov >/dev/null; then
  info="$build/coverage.info"
  lcov --quiet --capture --directory "$build" --base-directory "$repo" --output-file "$info"
  for f in "${folders[@]}"; do
    lcov --quiet --extract "$info" "$repo/$f/*" --output-file "$build/$f.info"
    lcov --quiet --remove "$build/$f.info" '*_test.cc' --output-file "$build/$f.info"
    printf '  %-10s ' "$f/"
    lcov --summary "$build/$f.info" 2>&1 | grep -E '^ *lines' || echo "no data"
  done
else
  echo "neither gcovr nor lcov is installed (apt-get install gcovr)" >&2
  exit 1
fi
if [ "$testsfailed" -ne 0 ]; then
  echo "some tests failed (above): the figures count what the tests ran all the same" >&2
  exit 1
fi
