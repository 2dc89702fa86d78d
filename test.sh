#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test under one virtual X display.
set -euo pipefail
cd "$(dirname "$0")"

./scripts/setup-deps.sh
BUILD_DIR=${BUILD_DIR:-build}
JOBS=$(nproc)
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$BUILD_DIR" -j "$JOBS"

# GUI tests need a display: the whole suite runs inside one Xvfb at 96 dpi, kept from
# resetting between tests (a test starting during a reset would find no display).
status=0
xvfb-run -a -s "-screen 0 1280x1024x24 -dpi 96 -nolisten tcp -noreset" \
  ctest --test-dir "$BUILD_DIR" --output-on-failure -j "$JOBS" --timeout 300 || status=$?

# The benchmarks are built last, so that the tests never wait for them; they must still
# build.
cmake --build "$BUILD_DIR" -j "$JOBS" --target benchmarks || status=$?
exit "$status"
