#!/usr/bin/env bash
# Runs the headless tool: its one line of results must be the expected one, and neither it
# nor any library it loads may be a GTK, GDK, cairo or pango library. As the headless loader
# it reports a file it cannot read on standard error and ends with status 1.
set -uo pipefail
tool=$1
expected='qv_headless: number 0.125 1500; scan 3 -84.5; settings 42 "headless"; curve min -5 at 4 max 9 at 5; expression -(x^2)+(2*(max(a,b))); device Vset 1200.5 V; devices 11 network-can://10.0.0.2:1:2 Ruvex KX4 .1.3.6; snmp TESMAR TMC 4688040 .7.4294967295 10.0.1.0; can 16 replies of 100 V; serial Brantel KT24U RS 1536 12.345; crate TMV8008I - slot 1 2 outputs Ramping Up'

output=$("$tool")
status=$?
if [ "$status" -ne 0 ] || [ "$output" != "$expected" ]; then
    echo "exit status $status, output:"
    echo "  $output"
    echo "expected:"
    echo "  $expected"
    exit 1
fi

folder=$(mktemp -d) || { echo "no temporary folder"; exit 1; }
trap 'rm -rf -- "$folder"' EXIT
# check_loader FILE MESSAGE: status 1, nothing on standard output, MESSAGE on standard error.
check_loader() {
    local out err status
    out=$("$tool" "$1" 2>"$folder/stderr")
    status=$?
    err=$(<"$folder/stderr")
    if [ "$status" -ne 1 ] || [ -n "$out" ] || [[ "$err" != *"$2"* ]]; then
        echo "loading $1: exit status $status, output:"
        echo "  $out"
        echo "messages:"
        echo "  $err"
        echo "expected status 1 and the message: $2"
        exit 1
    fi
}
check_loader "$folder/missing.csv" "The file \"$folder/missing.csv\" does not exist."
printf 'no data of any kind\n' >"$folder/notes.txt"
check_loader "$folder/notes.txt" "Failed to parse the file \"$folder/notes.txt\"."

libraries=$(ldd "$tool") || { echo "ldd failed on $tool"; exit 1; }
gui=$(grep -Ei 'lib(gtk|gdk|cairo|pango)' <<<"$libraries")
if [ -n "$gui" ]; then
    echo "the headless tool loads GUI libraries:"
    echo "$gui"
    exit 1
fi
