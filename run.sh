#!/usr/bin/env bash
# Installs what is missing, builds (Release) and starts the control window on an emulated
# crate: the crate's SNMP agent runs in the background on 127.0.0.1:16161 while the
# program runs, and a first-time user's configuration is seeded to reconnect to it.
set -euo pipefail
cd "$(dirname "$0")"

# The control window needs an X display. Without one GTK could not open the window after
# the whole build: say so now, before anything is installed or built.
display_given=false
for argument in "$@"; do
  case "$argument" in
    --display | --display=*) display_given=true ;;
  esac
done
if [ -z "${DISPLAY:-}" ] && [ "$display_given" = false ]; then
  cat >&2 <<'TEXT'
./run.sh opens the control window and needs an X display, but DISPLAY is not set.
Run it in a desktop session (or over "ssh -X"), name one (./run.sh --display=:0), or
give it a virtual one whose window nobody sees: xvfb-run -a ./run.sh
./test.sh needs no display.
TEXT
  exit 1
fi

./scripts/setup-deps.sh
BUILD_DIR=${BUILD_DIR:-build}
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
# Only the programs started here: a first start waits for them alone (./test.sh builds
# everything).
cmake --build "$BUILD_DIR" -j "$(nproc)" --target qv_control_app qv_crate_agent qv_control_config

MAIN="$BUILD_DIR/apps/qv_control"
if [ ! -x "$MAIN" ]; then
  echo "The control application is not built. Executables that exist so far:"
  find "$BUILD_DIR/apps" -maxdepth 1 -type f -executable -printf '  %p\n' | sort
  exit 1
fi

# 1. The emulated crate: kind 0 with a high-voltage module in slot 0 and a low-voltage
#    one in slot 1, eight channels each (the window numbers slots and channels from 0;
#    --slots lists the module kind of each slot in turn: 1 high, 2 low voltage), on a
#    fixed port, so that the saved crate finds it again next time.
AGENT="$BUILD_DIR/apps/qv_crate_agent"
AGENT_ADDRESS=127.0.0.1
AGENT_PORT=16161
AGENT_PID=""
stop_agent() {
  if [ -n "$AGENT_PID" ]; then
    kill "$AGENT_PID" 2>/dev/null || true
    wait "$AGENT_PID" 2>/dev/null || true
    AGENT_PID=""
  fi
}
trap stop_agent EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

port_is_free() {
  python3 - "$AGENT_ADDRESS" "$AGENT_PORT" <<'PY'
import socket, sys
s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
try:
    s.bind((sys.argv[1], int(sys.argv[2])))
except OSError:
    sys.exit(1)
PY
}

if [ ! -x "$AGENT" ]; then
  echo "The emulated crate's agent is not built: starting without it."
elif port_is_free; then
  "$AGENT" --address "$AGENT_ADDRESS" --port "$AGENT_PORT" --kind 0 --slots 1,2 \
    >"$BUILD_DIR/qv_crate_agent.log" 2>&1 &
  AGENT_PID=$!
  echo "Emulated crate on udp:$AGENT_ADDRESS:$AGENT_PORT (log: $BUILD_DIR/qv_crate_agent.log)."
else
  echo "UDP port $AGENT_PORT on $AGENT_ADDRESS is taken: starting without the emulated crate."
fi

# 2. The user's configuration: the emulated crate and automatic reconnection, only where
#    nothing is configured yet; existing settings are never changed.
"$BUILD_DIR/apps/qv_control_config" --port "$AGENT_PORT" >/dev/null ||
  echo "The configuration was left as it is."

# 3. The program in the foreground; its arguments go to GTK.
"$MAIN" "$@"
