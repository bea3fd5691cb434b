#!/bin/sh
# Records a drive of the autopilot with traffic, cut short after FRAMES frames, plays its replay
# on a save folder of its own, and checks that both end in the same state (the printed hash).
# usage: replay_matches.sh PROGRAM FOLDER FRAMES [OPTION...]  (the options go to both runs)
program=$1
folder=$2
frames=$3
shift 3
rm -rf "$folder"
recorded=$("$program" --headless --save-dir "$folder/drive" --autoplay job 0 0 --frames "$frames" "$@" | sed -n 's/^hash //p')
file="$folder/drive/replays/drive-1.replay"
if [ -z "$recorded" ] || [ ! -f "$file" ]; then
  echo "the drive left no replay" >&2
  exit 1
fi
"$program" --headless --save-dir "$folder/replay" --replay "$file" "$@" > "$folder/replay.txt"
status=$?
replayed=$(sed -n 's/^hash //p' "$folder/replay.txt")
echo "drive $recorded, replay $replayed"
[ "$status" -eq 0 ] && [ "$recorded" = "$replayed" ]
