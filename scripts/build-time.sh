#!/usr/bin/env bash
# Measures a cold build and the test suite as CI sees them: the committed checkout is
# cloned into a temporary folder, configured and built with the compiler cache off, pinned
# to N cores, then every test runs under one Xvfb. Prints configure, build, link and test
# times and the slowest translation units and links from ninja's log.
#
#   scripts/build-time.sh [--cores N] [--rev REV] [--targets "T..."] [--no-tests]
#                         [--touch FILE] [--keep]
#
#   --cores N     pin everything to the first N cores (default 2)
#   --rev REV     commit to measure (default HEAD; uncommitted changes are not measured)
#   --targets     build only these targets (as ./run.sh does) instead of everything
#                 (otherwise the build, the tests and then the benchmarks, as ./test.sh)
#   --no-tests    stop after the build
#   --touch FILE  afterwards, touch FILE (path in the checkout) and time the rebuild
#   --keep        keep the temporary folder and print its path
set -euo pipefail

CORES=2
REV=HEAD
TARGETS=""
RUN_TESTS=1
TOUCH=""
KEEP=0
while [ $# -gt 0 ]; do
  case "$1" in
    --cores) CORES="$2"; shift 2 ;;
    --rev) REV="$2"; shift 2 ;;
    --targets) TARGETS="$2"; shift 2 ;;
    --no-tests) RUN_TESTS=0; shift ;;
    --touch) TOUCH="$2"; shift 2 ;;
    --keep) KEEP=1; shift ;;
    -h|--help) sed -n '2,16p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "build-time: unknown argument '$1'" >&2; exit 2 ;;
  esac
done
case "$CORES" in ''|*[!0-9]*) echo "build-time: --cores needs a number" >&2; exit 2 ;; esac
if [ "$CORES" -lt 1 ] || [ "$CORES" -gt "$(nproc)" ]; then
  echo "build-time: --cores must lie between 1 and $(nproc)" >&2; exit 2
fi

REPO=$(cd "$(dirname "$0")/.." && pwd)
WORK=$(mktemp -d "${TMPDIR:-/tmp}/qv-build-time.XXXXXX")
cleanup() {
  if [ "$KEEP" -eq 1 ]; then echo "kept: $WORK"; else rm -rf -- "$WORK"; fi
}
trap cleanup EXIT

PIN="taskset -c 0-$((CORES - 1))"
export CCACHE_DISABLE=1

now() { date +%s.%N; }
span() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.1f", b - a }'; }

git clone --quiet --no-hardlinks "$REPO" "$WORK/src"
git -C "$WORK/src" checkout --quiet "$REV"
echo "measuring $(git -C "$WORK/src" log -1 --format='%h %s' "$REV") on $CORES cores (of $(nproc)), cache off"

t0=$(now)
$PIN cmake -S "$WORK/src" -B "$WORK/build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  >"$WORK/configure.log"
t1=$(now)
# shellcheck disable=SC2086
if ! $PIN cmake --build "$WORK/build" -j "$CORES" ${TARGETS:+--target $TARGETS} >"$WORK/build.log" 2>&1; then
  tail -40 "$WORK/build.log"; echo "build-time: the build failed" >&2; exit 1
fi
t2=$(now)

# ninja's log: start and end in milliseconds, then the output. Object files are
# compilations; outputs that are not objects are links and archives.
LOG="$WORK/build/.ninja_log"
steps() {
  awk -F'\t' '!/^#/ { d[$4] = $2 - $1 } END { for (o in d) printf "%d\t%s\n", d[o], o }' "$LOG"
}
compile_ms=$(steps | awk -F'\t' '$2 ~ /\.o$/ { s += $1 } END { print s + 0 }')
link_ms=$(steps | awk -F'\t' '$2 !~ /\.o$/ && $2 !~ /\.a$/ { s += $1 } END { print s + 0 }')
archive_ms=$(steps | awk -F'\t' '$2 ~ /\.a$/ { s += $1 } END { print s + 0 }')
count=$(steps | wc -l)

test_s="-"
if [ "$RUN_TESTS" -eq 1 ]; then
  t3=$(now)
  set +e
  $PIN xvfb-run -a -s "-screen 0 1280x1024x24 -dpi 96 -nolisten tcp -noreset" \
    ctest --test-dir "$WORK/build" -j "$CORES" --timeout 300 >"$WORK/test.log" 2>&1
  test_rc=$?
  set -e
  t4=$(now)
  test_s=$(span "$t3" "$t4")
  grep -E "tests passed|tests failed" "$WORK/test.log" || true
  if [ "$test_rc" -ne 0 ]; then
    sed -n '/The following tests FAILED/,$p' "$WORK/test.log"
  fi
fi

bench_s="-"
if [ -z "$TARGETS" ]; then
  # As ./test.sh: the benchmarks after the tests.
  tb0=$(now)
  if ! $PIN cmake --build "$WORK/build" -j "$CORES" --target benchmarks >"$WORK/bench.log" 2>&1; then
    tail -40 "$WORK/bench.log"; echo "build-time: the benchmarks did not build" >&2; exit 1
  fi
  tb1=$(now)
  bench_s=$(span "$tb0" "$tb1")
fi

touch_s="-"
if [ -n "$TOUCH" ]; then
  touch "$WORK/src/$TOUCH"
  t5=$(now)
  # shellcheck disable=SC2086
  $PIN cmake --build "$WORK/build" -j "$CORES" ${TARGETS:+--target $TARGETS} >"$WORK/rebuild.log" 2>&1
  t6=$(now)
  touch_s=$(span "$t5" "$t6")
fi

# The listings end early on purpose (head): their pipes may break.
set +o pipefail
echo
echo "configure        $(span "$t0" "$t1") s"
echo "build            $(span "$t1" "$t2") s  ($count steps on $CORES cores)"
echo "  compile (sum)  $(awk -v m="$compile_ms" 'BEGIN { printf "%.1f", m / 1000 }') s"
echo "  link (sum)     $(awk -v m="$link_ms" 'BEGIN { printf "%.1f", m / 1000 }') s"
echo "  archive (sum)  $(awk -v m="$archive_ms" 'BEGIN { printf "%.1f", m / 1000 }') s"
echo "tests            $test_s s"
echo "benchmarks       $bench_s s"
if [ "$RUN_TESTS" -eq 1 ] && [ -z "$TARGETS" ]; then
  echo "total            $(awk -v a="$t2" -v b="$t1" -v c="$test_s" -v d="$bench_s" -v e="$t0" \
    'BEGIN { printf "%.1f", (a - e) + c + d }') s  (configure, build, tests, benchmarks)"
fi
[ -n "$TOUCH" ] && echo "rebuild after touching $TOUCH: $touch_s s"
echo
echo "slowest translation units:"
steps | awk -F'\t' '$2 ~ /\.o$/' | sort -rn | head -15 |
  awk -F'\t' '{ printf "  %6.1f s  %s\n", $1 / 1000, $2 }'
echo "slowest links:"
steps | awk -F'\t' '$2 !~ /\.o$/ && $2 !~ /\.a$/' | sort -rn | head -15 |
  awk -F'\t' '{ printf "  %6.1f s  %s\n", $1 / 1000, $2 }'
