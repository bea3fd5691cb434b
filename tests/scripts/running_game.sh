# Sourced by the shell tests that need a game running in the background.
# start_game OUT SAVE_DIR SCRIPT_TEXT: runs $game headless on SCRIPT_TEXT (as standard input) with
# its output in OUT, sets $pid, and returns once the script has printed "running" (waiting up to
# a minute: a start takes far less, but the machine may be loaded).
start_game() {
  printf '%s' "$3" | "$game" --headless --save-dir "$2" --script - >"$1" 2>&1 &
  pid=$!
  tries=0
  until grep -q running "$1"; do
    tries=$((tries + 1))
    if [ $tries -gt 1200 ]; then
      echo "the game did not start"
      kill -KILL $pid
      exit 1
    fi
    sleep 0.05
  done
}
