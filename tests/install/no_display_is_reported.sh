#!/usr/bin/env bash
# no_display_is_reported.sh GAME: without a display the game says so in one
# line, names what it looked for and the options that need none, and exits
# non-zero instead of running unseen.
set -uo pipefail
game=$1
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
output=$(timeout 60 env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$game" --data-dir "$data" 2>&1)
status=$?
if [ "$status" -eq 0 ] || [ "$status" -eq 124 ]; then
  echo "expected a non-zero exit without a display, got $status" >&2
  exit 1
fi
line=$(grep '^countersteer: ' <<<"$output")
for wanted in "no display" "DISPLAY unset" "WAYLAND_DISPLAY unset" "--headless" "--offscreen"; do
  grep -q -- "$wanted" <<<"$line" || { echo "message lacks '$wanted': $output" >&2; exit 1; }
done
