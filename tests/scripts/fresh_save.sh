#!/bin/sh
# Runs a command on an empty save folder, as on a first launch: whatever an earlier run of the
# same test stored is removed first, so a test plays the same path every time it runs.
# usage: fresh_save.sh SAVE_DIR COMMAND [ARG...]
save=$1
shift
rm -rf "$save"
exec "$@"
