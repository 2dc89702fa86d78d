#!/usr/bin/env bash
# Runs the headless tool: its one line of results must be the expected one, and neither it
# nor any library it loads may be a GTK, GDK, cairo or pango library.
set -uo pipefail
tool=$1
expected='qv_headless: number 0.125 1500; scan 3 -84.5; settings 42 "headless"; curve min -5 at 4 max 9 at 5; device Vset 1200.5 V; devices 11 network-can://10.0.0.2:1:2 Ruvex KX4 .1.3.6; snmp TESMAR TMC 4688040 .7.4294967295 10.0.1.0; can 16 replies of 100 V; serial Brantel KT24U RS 1536 12.345'

output=$("$tool")
status=$?
if [ "$status" -ne 0 ] || [ "$output" != "$expected" ]; then
    echo "exit status $status, output:"
    echo "  $output"
    echo "expected:"
    echo "  $expected"
    exit 1
fi

libraries=$(ldd "$tool") || { echo "ldd failed on $tool"; exit 1; }
gui=$(grep -Ei 'lib(gtk|gdk|cairo|pango)' <<<"$libraries")
if [ -n "$gui" ]; then
    echo "the headless tool loads GUI libraries:"
    echo "$gui"
    exit 1
fi
