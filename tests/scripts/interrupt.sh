#!/bin/sh
# SIGTERM and SIGINT end a running game within a frame, with what it stored written and a
# failing exit status ("interrupted").
# usage: interrupt.sh CARGOHAUL SAVE_DIR
game=$1
save=$2
rm -rf "$save"
mkdir -p "$save"
for signal in TERM INT; do
  out="$save/$signal.out"
  printf 'pref set Signal "%s"\necho running\nframes 100000000\n' "$signal" |
    "$game" --headless --save-dir "$save/store" --script - >"$out" 2>&1 &
  pid=$!
  # The game has set the value and is running frames once it says "running".
  tries=0
  until grep -q running "$out"; do
    tries=$((tries + 1))
    if [ $tries -gt 200 ]; then echo "the game did not start"; kill -KILL $pid; exit 1; fi
    sleep 0.05
  done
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
