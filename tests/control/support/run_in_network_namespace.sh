#!/bin/sh
# Runs a discovery test program in a network namespace of its own: only the loopback
# interface exists there, so scans of 127.0.0.0/8 reach nothing of the machine's network.
# Needs root (as on the build machines).
set -e
exec unshare -n sh -c '
  ip link set lo up
  count=$(ip -o link | wc -l)
  if [ "$count" != 1 ]; then echo "network namespace: interfaces besides lo" >&2; exit 1; fi
  sysctl -q -w net.ipv4.ping_group_range="0 2147483647"
  exec "$@"' run_in_network_namespace "$@"
