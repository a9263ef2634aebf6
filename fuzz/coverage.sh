#!/usr/bin/env bash
# Line coverage of the program reached by the fuzz corpus: builds the fuzz
# targets with clang's source-based coverage in place of the sanitizers (the
# preset "fuzz-coverage", FUZZ_COVERAGE=ON, in build-fuzz-cov/), runs every
# target that the build made over each input of fuzz/corpus/<target>/ and
# fuzz/regressions/<target>/ once, and prints the line coverage of each
# folder of the program (console/, screen/, formula/, app/).
# Usage: fuzz/coverage.sh
# The build takes its jobs from CMAKE_BUILD_PARALLEL_LEVEL. Needs
# llvm-profdata and llvm-cov of the same version as clang++.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
repo="$(cd "$here/.." && pwd)"
build="$repo/build-fuzz-cov/fuzz"
major="$(clang++ -dumpversion | cut -d. -f1)"
profdata="$(command -v "llvm-profdata-$major" || command -v llvm-profdata)"
cov="$(command -v "llvm-cov-$major" || command -v llvm-cov)"

(cd "$repo" && cmake --preset fuzz-coverage >/dev/null && cmake --build --preset fuzz-coverage >/dev/null)

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# Every fuzz/fuzz_*.cc that this build made a target of.
targets=()
for source in "$here"/fuzz_*.cc; do
  target=$(basename "$source" .cc)
  [ -x "$build/$target" ] && targets+=("$target")
done
objects=()
for target in "${targets[@]}"; do
  dirs=("$here/corpus/$target")
  [ -d "$here/regressions/$target" ] && dirs+=("$here/regressions/$target")
  # -runs=0 runs the inputs found in the folders once each, and no more.
  LLVM_PROFILE_FILE="$work/$target.profraw" "$build/$target" "${dirs[@]}" -runs=0 \
    -close_fd_mask=3 >"$work/$target.log" 2>&1 ||
    { tail -20 "$work/$target.log"; echo "FAILED: $target on its corpus"; exit 1; }
  objects+=(-object "$build/$target")
done
"$profdata" merge -sparse "$work"/*.profraw -o "$work/all.profdata"

echo "Line coverage of the fuzz corpus, per folder:"
folders=(console screen formula app)
for folder in "${folders[@]}" total; do
  if [ "$folder" = total ]; then paths=("${folders[@]/#/$repo/}"); else paths=("$repo/$folder"); fi
  # The TOTAL row: regions, missed, cover, functions, missed, executed,
  # lines, missed, cover, ...
  # The target functions of the programs differ under one name; the
  # warning about their mismatched counts concerns the harnesses only.
  row="$("$cov" report "${objects[@]:1}" -instr-profile="$work/all.profdata" "${paths[@]}" \
    2> >(grep -v 'functions have mismatched data' >&2) | awk '$1 == "TOTAL"')"
  read -r _ _ _ _ _ _ _ lines missed cover _ <<<"$row"
  label="$folder/"
  [ "$folder" = total ] && label=total
  printf "  %-10s %6d of %6d lines  %s\n" "$label" "$((lines - missed))" "$lines" "$cover"
done
