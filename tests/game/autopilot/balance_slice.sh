#!/bin/sh
# The balance report's first job and first level: the run ends cleanly (0, or 1 when a drive was
# not delivered) and writes the table, a row a drive under its header and the count, and the chart.
# usage: balance_slice.sh PROGRAM FOLDER [OPTION...]
program=$1
folder=$2
shift 2
rm -rf "$folder"
"$program" --headless --save-dir "$folder/save" --balance "$folder" 1 "$@" > /dev/null
status=$?
if [ "$status" -gt 1 ]; then
  echo "the report ended with status $status" >&2
  exit 1
fi
table="$folder/balance.txt"
cat "$table"
header='^drive +limit s +taken s +margin % +fines +damage +pay +verdict$'
row='^(job 0 of city 0|level 0) +[0-9.]+ +[0-9.]+ +-?[0-9.]+ +[0-9]+ +[0-9]+ +[0-9]+  (fair|too tight|too loose|not delivered)$'
count='^[0-2] of 2 fair \(margin 15 % to 60 %\)$'
[ "$(wc -l < "$table")" -eq 4 ] &&
  sed -n 1p "$table" | grep -Eq "$header" &&
  sed -n 2p "$table" | grep -Eq "$row" && sed -n 2p "$table" | grep -q "^job 0 of city 0" &&
  sed -n 3p "$table" | grep -Eq "$row" && sed -n 3p "$table" | grep -q "^level 0" &&
  sed -n 4p "$table" | grep -Eq "$count" &&
  [ "$(head -c 4 "$folder/balance.png" | tail -c 3)" = "PNG" ]
