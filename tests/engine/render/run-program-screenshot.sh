#!/bin/sh
# The program's own screenshot: cargohaul --screenshot FILE --frames N under xvfb-run, then
# the picture is checked. Usage: run-program-screenshot.sh CARGOHAUL CHECK CONTENT WORKDIR
set -e
cargohaul="$1" check="$2" content="$3" work="$4"
command -v xvfb-run >/dev/null 2>&1 || { echo "xvfb-run is not installed: skipped"; exit 77; }
rm -rf "$work" && mkdir -p "$work"
LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy xvfb-run -n $((100 + $$ % 400)) -a -s "-screen 0 1280x720x24" \
  "$cargohaul" --content "$content" --save-dir "$work/save" --scene Shot --frames 3 \
  --screenshot "$work/shot.png"
"$check" "$work/shot.png" 320 180
