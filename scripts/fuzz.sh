#!/usr/bin/env bash
# Runs one fuzz target with libFuzzer for a bounded time, seeded from its corpus.
#   scripts/fuzz.sh <target> [seconds]      e.g. scripts/fuzz.sh date_and_time_recognizer 120
# Builds in build-fuzz with clang, ASan and UBSan (QV_FUZZ). New inputs go to
# build-fuzz/corpus/<target>; a crash leaves its input in build-fuzz/. To keep useful new
# inputs, merge them into the committed corpus:
#   build-fuzz/fuzz/<target> -merge=1 fuzz/corpus/<target> build-fuzz/corpus/<target>
set -euo pipefail
cd "$(dirname "$0")/.."
target=${1:?"usage: scripts/fuzz.sh <target> [seconds]"}
seconds=${2:-60}
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$PWD}
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DQV_FUZZ=ON -DQV_BUILD_BENCH=OFF >/dev/null
cmake --build build-fuzz -j4 --target "$target"
mkdir -p "build-fuzz/corpus/$target"
cd build-fuzz
"./fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    "corpus/$target" "../fuzz/corpus/$target"
