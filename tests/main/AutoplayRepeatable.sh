#!/bin/sh
# Two headless autoplay runs of a new player with the same seed on the fixed
# clock must play the same game: the same boss lines (time, coins, diamonds)
# and the same closing summary. A third run with another seed must play
# another game, or the two equal runs would show nothing of the seed.
# Usage: AutoplayRepeatable.sh BRINDLEX SAVE_DIR MINUTES
set -u
game=$1 saves=$2 minutes=$3
rm -rf "$saves"
for run in first second other; do
  seed=11
  [ "$run" = other ] && seed=12
  mkdir -p "$saves/$run"
  BRINDLEX_SAVE_DIR="$saves/$run" "$game" --headless --clock fixed --seed "$seed" --autoplay "$minutes" --ads yes \
    >"$saves/$run.txt" 2>/dev/null || {
    echo "the $run autoplay run failed" >&2
    exit 1
  }
done
cat "$saves/first.txt"
grep -q "^boss 20 at " "$saves/first.txt" || { echo "FAILED: the run did not get past the boss of stage 20" >&2; exit 1; }
if ! diff "$saves/first.txt" "$saves/second.txt" >&2; then
  echo "FAILED: the same seed played two different games" >&2
  exit 1
fi
if cmp -s "$saves/first.txt" "$saves/other.txt"; then
  echo "FAILED: another seed played the very same game" >&2
  exit 1
fi
echo "passed: the same game twice, another with another seed"
