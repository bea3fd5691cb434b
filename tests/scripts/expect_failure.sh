#!/bin/sh
# Runs a command that must fail cleanly: an exit status from 1 to 125 (not killed by a signal,
# not a crash) with MESSAGE in what it wrote to standard error.
# usage: expect_failure.sh MESSAGE COMMAND [ARG...]
message=$1
shift
errors=$("$@" 2>&1 >/dev/null </dev/null)
status=$?
printf '%s\n' "$errors"
if [ "$status" -eq 0 ] || [ "$status" -gt 125 ]; then
  echo "expected a clean failure, got exit status $status" >&2
  exit 1
fi
case $errors in
  *"$message"*) exit 0 ;;
esac
echo "expected the message: $message" >&2
exit 1
