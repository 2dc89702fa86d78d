#!/usr/bin/env bash
# Runs the fuzz targets for a bounded time each, built with clang, libFuzzer, ASan and
# UBSan in build-fuzz/, starting from the committed corpus fuzz/corpus/<target>/.
# Inputs that add coverage are merged into that corpus afterwards: commit the ones worth
# keeping (the tests <target>_replay replay every committed input in the ordinary build).
# A crash, a hang (-timeout) or an allocation above -malloc_limit_mb stops the run and
# leaves the input in build-fuzz/artifacts/.
#   scripts/fuzz.sh [-t SECONDS_PER_TARGET] [TARGET...]     (default: 60 s, every target)
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=60
if [ "${1:-}" = "-t" ]; then
  seconds=$2
  shift 2
fi
BUILD_DIR=${FUZZ_BUILD_DIR:-build-fuzz}

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for folder in fuzz/corpus/*/; do
    targets+=("$(basename "$folder")")
  done
fi

CC=clang CXX=clang++ cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DQV_FUZZ=ON -DQV_BUILD_BENCH=OFF >/dev/null
mkdir -p "$BUILD_DIR/artifacts"

for target in "${targets[@]}"; do
  cmake --build "$BUILD_DIR" -j4 --target "$target"
  work=$(mktemp -d "${TMPDIR:-/tmp}/qv_fuzz_${target}_XXXXXX")
  echo "$target: ${seconds} s"
  "$BUILD_DIR/fuzz/$target" -max_total_time="$seconds" -timeout=10 \
    -rss_limit_mb=2048 -malloc_limit_mb=256 -max_len=65536 -print_final_stats=1 \
    -artifact_prefix="$BUILD_DIR/artifacts/${target}-" "$work" "fuzz/corpus/$target"
  "$BUILD_DIR/fuzz/$target" -merge=1 "fuzz/corpus/$target" "$work" 2>/dev/null
  rm -rf -- "$work"
done
