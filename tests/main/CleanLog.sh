#!/bin/sh
# Runs a play of the game and passes its log on. The play fails when it
# exits with a failure or when its log holds a warning or an error: every such
# line in a plain play is a fault a player would meet, so the lines are printed.
# Usage: CleanLog.sh COMMAND [ARGUMENT...]
set -u
log=$(mktemp) || exit 1
trap 'rm -f "$log"' EXIT
"$@" 2>"$log"
status=$?
cat "$log" >&2
[ "$status" -eq 0 ] || exit "$status"
problems=$(grep -E '^\[(warning|error)\] ' "$log")
if [ -n "$problems" ]; then
  echo "FAILED: the play logged warnings or errors:" >&2
  echo "$problems" >&2
  exit 1
fi
