#!/usr/bin/env bash
# read_only_store_is_reported.sh GAME BOOT_SCRIPT: a saved player state that
# cannot be written (prefs.db read-only, or its prefs.db-shm) stops the game
# at start with a message naming the file and a non-zero exit, instead of
# losing every change. Root writes whatever a file's mode says, so under root
# the game runs as "nobody", owning the data folder as a player would.
set -uo pipefail
game=$1
boot=$2
cache=${COUNTERSTEER_TEST_CACHE:-$(dirname "$game")/test-cache}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
chmod 755 "$data"
run_as_player=()
if [ "$(id -u)" -eq 0 ]; then run_as_player=(setpriv --reuid=nobody --regid=nogroup --clear-groups --); fi

"$game" --headless --data-dir "$data" --cache-dir "$cache" --script "$boot" >/dev/null || { echo "the first start failed" >&2; exit 1; }
for case in store shared-memory; do
  rm -f "$data/prefs.db-shm" "$data/prefs.db-wal"
  chmod 644 "$data/prefs.db"
  if [ "$case" = store ]; then
    chmod 444 "$data/prefs.db"
  else
    head -c 32768 /dev/zero >"$data/prefs.db-shm"
    chmod 444 "$data/prefs.db-shm"
  fi
  [ "$(id -u)" -eq 0 ] && chown -R nobody:nogroup "$data"
  output=$(timeout 120 "${run_as_player[@]}" "$game" --headless --data-dir "$data" --script "$boot" 2>&1)
  status=$?
  if [ "$status" -eq 0 ] || [ "$status" -eq 124 ]; then
    echo "read-only $case: expected a non-zero exit at start, got $status" >&2
    exit 1
  fi
  grep -q "$data/prefs.db" <<<"$output" || { echo "read-only $case: the message does not name the store: $output" >&2; exit 1; }
done
