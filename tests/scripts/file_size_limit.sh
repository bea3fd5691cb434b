#!/bin/sh
# Under a file-size limit (ulimit -f) the write past it fails with a message and a failing exit
# status; the game is not killed by SIGXFSZ.
# usage: file_size_limit.sh CARGOHAUL SAVE_DIR
game=$1
save=$2
here=$(dirname "$0")
rm -rf "$save"
mkdir -p "$save"
# A value of 200 KB: its write to the store's journal passes the limit of 32 KB or more.
printf 'pref set Big "%s"\nframes 1\n' "$(head -c 200000 /dev/zero | tr '\0' x)" >"$save/big.script"
ulimit -f 64
exec "$here/expect_failure.sh" "saved progress not written" \
  "$game" --headless --save-dir "$save/store" --script "$save/big.script"
