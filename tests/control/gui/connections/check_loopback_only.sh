#!/bin/sh
# Runs the scans of the connections tab under strace and fails when a connect, send or
# receive names an IPv4 address outside 127.0.0.0/8 or an IPv6 address other than ::1,
# or when no loopback traffic was seen at all. Arguments: the test program.
set -e
program=$1
log=$(mktemp /tmp/qv_connections_strace_XXXXXX)
trap 'rm -f "$log"' EXIT
strace -f -qq -e trace=network -o "$log" "$program" \
  --gtest_filter='ConnectionPages.SearchFinds*:ConnectionPages.Interrupts*:ConnectionPages.ImmediateConnectIdentifies*:ConnectionPages.TypedCrate*'
traffic=$(grep -E '(connect|sendto|sendmsg|sendmmsg|recvfrom|recvmsg)\(' "$log" || true)
if echo "$traffic" | grep -o 'inet_addr("[0-9.]*")' | grep -v 'inet_addr("127\.'; then
  echo "traffic beyond 127.0.0.0/8" >&2
  exit 1
fi
if echo "$traffic" | grep -o 'inet_pton(AF_INET6, "[^"]*"' | grep -v '"::1"'; then
  echo "IPv6 traffic beyond ::1" >&2
  exit 1
fi
if ! echo "$traffic" | grep -q 'inet_addr("127\.'; then
  echo "no loopback traffic seen" >&2
  exit 1
fi
