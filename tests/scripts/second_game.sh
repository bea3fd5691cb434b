#!/bin/sh
# A second game on the save folder of a running one says so and fails before it changes
# anything; the first game goes on and saves as usual.
# usage: second_game.sh CARGOHAUL SAVE_DIR
game=$1
save=$2
here=$(dirname "$0")
. "$here/running_game.sh"
rm -rf "$save"
mkdir -p "$save"
start_game "$save/first.out" "$save/store" 'pref set Owner "first"
echo running
frames 100000000
'
before=$(cksum "$save/store/prefs.db" "$save/store/prefs.db-wal")
"$here/expect_failure.sh" "another game is using this save folder" \
  "$game" --headless --frames 1 --save-dir "$save/store" --script "$here/fixture/progress/save.script"
refused=$?
after=$(cksum "$save/store/prefs.db" "$save/store/prefs.db-wal")
kill -TERM $pid
wait $pid
[ $refused -eq 0 ] || exit 1
if [ "$before" != "$after" ]; then
  echo "the second game changed the store"
  exit 1
fi
echo 'expect pref Owner == "first"' | "$game" --headless --save-dir "$save/store" --script -
