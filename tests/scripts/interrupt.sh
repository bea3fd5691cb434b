#!/bin/sh
# SIGTERM and SIGINT end a running game within a frame, with what it stored written and a
# failing exit status ("interrupted").
# usage: interrupt.sh CARGOHAUL SAVE_DIR
game=$1
save=$2
. "$(dirname "$0")/running_game.sh"
rm -rf "$save"
mkdir -p "$save"
for signal in TERM INT; do
  out="$save/$signal.out"
  start_game "$out" "$save/store" "$(printf 'pref set Signal "%s"\necho running\nframes 100000000\n' "$signal")
"
  kill -$signal $pid
  wait $pid
  status=$?
  cat "$out"
  if [ $status -ne 1 ] || ! grep -q interrupted "$out"; then
    echo "SIG$signal: expected exit status 1 and 'interrupted', got $status"
    exit 1
  fi
  echo "expect pref Signal == $signal" |
    "$game" --headless --save-dir "$save/store" --script - || exit 1
done
