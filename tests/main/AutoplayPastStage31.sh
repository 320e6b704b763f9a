#!/bin/sh
# A new player autoplays headless from an empty save folder and must get past
# stage 31: three bosses cleared on the way, all five tutorials done and at
# least one memory picture, as the save read back says. With ads yes the
# player also watches videos to their end (and, boosted, may never lose the
# boss whose loss starts the fourth tutorial, so that one is not asked for).
# The run's log (kept beside the save folder, SAVE_DIR.log) must hold no
# warning and no error.
# Usage: AutoplayPastStage31.sh BRINDLEX BRINDLEX_SAVE SAVE_DIR MINUTES yes|no
set -u
game=$1 tool=$2 saves=$3 minutes=$4 ads=$5
rm -rf "$saves"
export BRINDLEX_SAVE_DIR="$saves"
log="$saves.log"
out=$("$game" --headless --autoplay "$minutes" --seed 1 --ads "$ads" 2>"$log") || {
  cat "$log" >&2
  echo "the autoplay run failed" >&2
  exit 1
}
echo "$out"
fail() {
  echo "FAILED: $*" >&2
  exit 1
}
# Nothing a player meets on the way may log a warning or an error.
problems=$(grep -E '^\[(warning|error)\] ' "$log")
[ -z "$problems" ] || fail "the run logged warnings or errors:
$problems"
for stage in 10 20 30; do
  echo "$out" | grep -q "^boss $stage at " || fail "no line for the boss of stage $stage"
done
dump=$("$tool" dump "$saves/data/gamesave.dat") || fail "the save could not be read back"
stage=$(echo "$dump" | sed -n 's/^ *"CurrentStageId": *\([0-9]*\),*$/\1/p')
[ -n "$stage" ] && [ "$stage" -gt 31 ] || fail "the save is at stage '$stage', not past 31"
# The array's entries, one per line after its opening line, up to its closing bracket.
entries() { echo "$dump" | awk -v key="\"$1\"" '$1 == key ":" { on = 1; next } on && /\]/ { exit } on { print }'; }
taught=$(entries IsTeachList | grep -c true)
untaught=$(entries IsTeachList | grep -c false)
if [ "$ads" = yes ]; then
  watched=$(echo "$out" | sed -n 's/.*videos watched \([0-9]*\).*/\1/p')
  [ -n "$watched" ] && [ "$watched" -ge 1 ] || fail "no video watched with ads yes"
  [ "$taught" -ge 4 ] || fail "tutorials done: $taught of 5"
else
  [ "$taught" -eq 5 ] && [ "$untaught" -eq 0 ] || fail "tutorials done: $taught of 5"
fi
pictures=$(entries GotCGList | grep -c true)
[ "$pictures" -ge 1 ] || fail "no memory picture"
echo "passed: stage $stage, tutorials $taught/5, memory pictures $pictures"
