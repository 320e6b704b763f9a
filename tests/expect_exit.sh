#!/bin/sh
# Runs a command and passes when it exits with exactly the expected code
# (a crash gives another code, a false success gives 0).
expected=$1
shift
"$@"
code=$?
if [ "$code" -ne "$expected" ]; then
  echo "expected exit code $expected, got $code" >&2
  exit 1
fi
