#!/usr/bin/env bash
# The programs' arguments: each answers --help (and -h) with its usage on standard output
# and status 0, nothing on standard error; a bad argument gives status 2 and a first line on
# standard error that names what is wrong, the usage after it. The control window answers
# without a display. The crate agent prints one line with its address, port and kind once
# it listens. ./run.sh stops before it installs or builds anything when there is no display.
#   apps_arguments_test.sh QV_HEADLESS QV_CRATE_AGENT QV_CONTROL_CONFIG QV_CONTROL RUN_SH
set -uo pipefail
headless=$1 agent=$2 config=$3 control=$4 run_sh=$5

folder=$(mktemp -d) || { echo "no temporary folder"; exit 1; }
agent_pid=""
cleanup() {
    if [ -n "$agent_pid" ]; then
        kill "$agent_pid" 2>/dev/null
        wait "$agent_pid" 2>/dev/null
    fi
    rm -rf -- "$folder"
}
trap cleanup EXIT
# Nothing here may touch the user's configuration or reach a display.
export HOME="$folder/home"
mkdir -p "$HOME"
unset DISPLAY

failures=0
fail() {
    echo "FAILED: $*"
    failures=$((failures + 1))
}

# run PROGRAM ARGUMENTS...: sets status, out and err.
run() {
    "$@" >"$folder/out" 2>"$folder/err"
    status=$?
    out=$(<"$folder/out")
    err=$(<"$folder/err")
}

for program in "$headless" "$agent" "$config" "$control"; do
    name=$(basename "$program")
    for option in --help -h; do
        run "$program" "$option"
        if [ "$status" -ne 0 ] || [[ "$out" != "usage: $name"* ]] || [ -n "$err" ]; then
            fail "$name $option: status $status, output:"
            echo "$out"
            echo "errors:"
            echo "$err"
        fi
    done
done

# check_bad PROBLEM PROGRAM ARGUMENTS...: status 2, nothing on standard output, PROBLEM as
# the first line of standard error and the usage after it.
check_bad() {
    local problem=$1
    shift
    local name
    name=$(basename "$1")
    run "$@"
    local first second
    first=$(head -n 1 <<<"$err")
    second=$(sed -n 2p <<<"$err")
    if [ "$status" -ne 2 ] || [ -n "$out" ] || [ "$first" != "$name: $problem" ] ||
        [[ "$second" != "usage: $name"* ]]; then
        fail "$* : status $status, output:"
        echo "$out"
        echo "errors:"
        echo "$err"
        echo "expected status 2 and first \"$name: $problem\", then the usage"
    fi
}
check_bad "unknown option --bogus" "$headless" --bogus
check_bad "one data file at most, 2 given" "$headless" a.csv b.csv
check_bad "not a port: 0" "$agent" --port 0
check_bad "unknown option --bogus" "$agent" --bogus 1
check_bad "missing value after --kind" "$agent" --kind
# A stray word may be a community: it is counted, never echoed.
check_bad "argument 3 is no option" "$agent" --port 17000 s3cret
check_bad "not a port: 70000" "$config" --port 70000
check_bad "argument 1 is no option" "$config" s3cret
check_bad "--set-password takes no other argument" "$config" --port 1 --set-password
check_bad "unknown argument --bogus" "$control" --bogus
# A file named like an option is read after "--".
run "$headless" -- "$folder/-missing.csv"
if [ "$status" -ne 1 ] || [[ "$err" != *"The file \"$folder/-missing.csv\" does not exist."* ]]; then
    fail "qv_headless -- FILE: status $status, errors: $err"
fi

# Without a display the control window says so and what to do, and ends with status 1.
run "$control"
if [ "$status" -ne 1 ] || [[ "$err" != "qv_control: cannot open the X display (DISPLAY is not set)."* ]] ||
    [[ "$err" != *"xvfb-run"* ]]; then
    fail "qv_control without a display: status $status, errors: $err"
fi

# The agent's line once it listens, on a free loopback port.
port=$(/usr/bin/python3 -c 'import socket
s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
s.bind(("127.0.0.1", 0))
print(s.getsockname()[1])')
mkfifo "$folder/agent"
"$agent" --port "$port" --kind 1 --tick-ms 0 >"$folder/agent" 2>"$folder/agent.err" &
agent_pid=$!
line=""
read -r -t 60 line <"$folder/agent"
expected="qv_crate_agent: crate kind 1 listening on udp:127.0.0.1:$port"
if [ "$line" != "$expected" ]; then
    fail "agent line: \"$line\", expected \"$expected\"; errors: $(<"$folder/agent.err")"
fi

# ./run.sh in a copy whose installer only leaves a mark: without a display it stops first
# and says what to do; with one named it goes on to the installer.
mkdir -p "$folder/project/scripts"
cp "$run_sh" "$folder/project/run.sh"
printf '#!/usr/bin/env bash\ntouch "%s/installer-ran"\nexit 3\n' "$folder" >"$folder/project/scripts/setup-deps.sh"
chmod +x "$folder/project/run.sh" "$folder/project/scripts/setup-deps.sh"
run "$folder/project/run.sh"
if [ "$status" -ne 1 ] || [ -e "$folder/installer-ran" ] ||
    [[ "$err" != *"needs an X display, but DISPLAY is not set"* ]] ||
    [[ "$err" != *"xvfb-run -a ./run.sh"* ]]; then
    fail "run.sh without a display: status $status, errors: $err"
fi
run "$folder/project/run.sh" --display=:0
if [ "$status" -ne 3 ] || [ ! -e "$folder/installer-ran" ]; then
    fail "run.sh with --display: status $status, errors: $err"
fi

[ "$failures" -eq 0 ]
