#!/bin/sh
# A player who watches the offered videos must not fall behind one who
# declines them: over the same game time with the same seed it buys at least
# four fifths as many levels (videos give boosts and diamonds; continuing a
# boss fight that is far from won only skips the farming that pays for levels).
# Usage: AutoplayAdsKeepUp.sh BRINDLEX SAVE_DIR MINUTES
set -u
game=$1 saves=$2 minutes=$3
rm -rf "$saves"
levels() {
  mkdir -p "$saves/$1"
  out=$(BRINDLEX_SAVE_DIR="$saves/$1" "$game" --headless --autoplay "$minutes" --seed 3 --ads "$1" 2>/dev/null) || {
    echo "the autoplay run with ads $1 failed" >&2
    exit 1
  }
  echo "$out" | tail -n 1 >&2
  echo "$out" | sed -n 's/.*levels bought \([0-9]*\).*/\1/p'
}
with=$(levels yes) || exit 1
without=$(levels no) || exit 1
[ -n "$with" ] && [ -n "$without" ] && [ "$without" -gt 0 ] || { echo "FAILED: no level counts" >&2; exit 1; }
if [ $((with * 5)) -lt $((without * 4)) ]; then
  echo "FAILED: $with levels bought watching videos, $without declining them" >&2
  exit 1
fi
echo "passed: $with levels bought watching videos, $without declining them"
