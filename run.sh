#!/usr/bin/env bash
# Installs what is missing, builds (Release) and starts the program.
set -euo pipefail
cd "$(dirname "$0")"

./scripts/setup-deps.sh
BUILD_DIR=${BUILD_DIR:-build}
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$BUILD_DIR" -j "$(nproc)"

MAIN="$BUILD_DIR/apps/qv_control"
if [ -x "$MAIN" ]; then
  exec "$MAIN" "$@"
fi
echo "The control application is not built yet. Executables that exist so far:"
find "$BUILD_DIR/apps" -maxdepth 1 -type f -executable -printf '  %p\n' | sort
exit 1
