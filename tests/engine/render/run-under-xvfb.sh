#!/bin/sh
# Runs a program under a virtual X server with Mesa's software renderer; exit 77 (skipped)
# where xvfb-run is not installed.
command -v xvfb-run >/dev/null 2>&1 || { echo "xvfb-run is not installed: skipped"; exit 77; }
# Parallel tests start from different display numbers; -a moves on from a taken one.
LIBGL_ALWAYS_SOFTWARE=1 exec xvfb-run -n $((100 + $$ % 400)) -a -s "-screen 0 1280x720x24" "$@"
