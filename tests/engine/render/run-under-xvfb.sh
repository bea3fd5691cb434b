#!/bin/sh
# Runs a program under a virtual X server with Mesa's software renderer; exit 77 (skipped)
# where xvfb-run is not installed.
command -v xvfb-run >/dev/null 2>&1 || { echo "xvfb-run is not installed: skipped"; exit 77; }
LIBGL_ALWAYS_SOFTWARE=1 exec xvfb-run -a -s "-screen 0 1280x720x24" "$@"
