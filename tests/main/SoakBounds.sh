#!/bin/sh
# A new player autoplays headless for some game hours with a memory and count
# line every half hour. Measured from the line at the first game hour, the
# resident memory may not grow by more than RSS_SLACK_KB, and every count
# stays bounded: scene objects and components within a quarter above it,
# frame tasks (all, and those the game's task manager keeps), delayed calls, textures, cached resources, sound clips and
# voices below fixed ceilings far over what play needs (a leak of any of
# them piles up thousands in these hours).
# Usage: SoakBounds.sh BRINDLEX SAVE_DIR MINUTES yes|no
set -u
game=$1 saves=$2 minutes=$3 ads=$4
rss_slack_kb=${RSS_SLACK_KB:-3072}
rm -rf "$saves"
mkdir -p "$saves"
report="$saves/soak.txt"
BRINDLEX_SAVE_DIR="$saves" "$game" --headless --autoplay "$minutes" --seed 5 --ads "$ads" \
  --soak-report "$report" --soak-every 30 >"$saves/out.txt" 2>/dev/null || {
  echo "the autoplay run failed" >&2
  exit 1
}
cat "$report"
tail -n 1 "$saves/out.txt"
# Columns: soak time stage rss_kb objects components tasks managed delayed textures cached clips voices
awk -v slack="$rss_slack_kb" '
  function fail(what) { print "FAILED at " $2 ": " what > "/dev/stderr"; bad = 1 }
  $1 != "soak" || $2 == "time" { next }
  { split($2, t, ":"); hours = t[1] + t[2] / 60 + t[3] / 3600 }
  hours < 1 { next }
  !base {
    base = 1; rss0 = $4; objects0 = $5; components0 = $6
    if (rss0 <= 0) fail("no resident memory figure")
    next
  }
  {
    ++after
    if ($4 - rss0 > slack) fail("resident memory " $4 " KB, " $4 - rss0 " KB above the first hour")
    if ($5 > objects0 * 1.25) fail("scene objects " $5 ", first hour " objects0)
    if ($6 > components0 * 1.25) fail("components " $6 ", first hour " components0)
    if ($7 > 500) fail("frame tasks " $7)
    if ($8 > 200) fail("managed tasks " $8)
    if ($9 > 100) fail("delayed calls " $9)
    if ($10 > 2000) fail("textures " $10)
    if ($11 > 500) fail("cached resources " $11)
    if ($12 > 100) fail("sound clips " $12)
    if ($13 > 100) fail("voices " $13)
  }
  END {
    if (!base || after < 2) { print "FAILED: too few report lines after the first hour" > "/dev/stderr"; exit 1 }
    exit bad
  }' "$report" || exit 1
echo "passed: memory and counts bounded over $minutes game minutes"
