#!/usr/bin/env bash
# Prints every figure of the README's performance table, measured on this
# machine: start-up, main-screen frame cost, idle processor use, peak memory
# and the headless autoplay's speed. Needs a built tree (scripts/build);
# BUILD_DIR picks another one, RUNS_STARTUP and friends the number of runs.
# The machine's load is printed before and after: on a shared machine run it
# more than once and compare.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
GAME="$BUILD_DIR/src/brindlex"
BENCH="$BUILD_DIR/bench/bench_main_screen"
PROBE=bench/perf_probe.py
for f in "$GAME" "$BENCH"; do
  [ -x "$f" ] || { echo "perf_report: $f is missing; build first (scripts/build)" >&2; exit 1; }
done
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

echo "== machine: $(nproc) cores, load: $(uptime | sed 's/.*load average: //')"
echo "== start-up (window; logo tapped in the frame its first picture shows)"
python3 "$PROBE" "$GAME" startup --runs "${RUNS_STARTUP:-15}"
runs_bench=${RUNS_BENCH:-5}
echo "== main-screen frame (bench_main_screen, median of $runs_bench repetitions)"
# One repetition has no median line: its own line is the figure.
figure='_median'
[ "$runs_bench" -gt 1 ] || figure='^BM_'
bench_out=$("$BENCH" --benchmark_repetitions="$runs_bench" --benchmark_report_aggregates_only=true 2>/dev/null) || {
  echo "perf_report: $BENCH failed" >&2
  exit 1
}
grep -E "$figure" <<<"$bench_out" || { echo "perf_report: $BENCH printed no figure" >&2; exit 1; }
echo "== idle main screen (window, frames paced to 60 Hz)"
python3 "$PROBE" "$GAME" idle --runs "${RUNS_IDLE:-3}" --script bench/scripts/idle_main.txt
python3 "$PROBE" "$GAME" idle --runs "${RUNS_IDLE:-3}" --script bench/scripts/idle_main_played.txt
echo "== peak memory (window, software renderer, every screen once)"
python3 "$PROBE" "$GAME" memory --runs "${RUNS_MEMORY:-3}"
echo "== headless autoplay (--autoplay 60 --ads no, timed whole)"
python3 "$PROBE" "$GAME" autoplay --runs "${RUNS_AUTOPLAY:-5}"
echo "== load after: $(uptime | sed 's/.*load average: //')"
