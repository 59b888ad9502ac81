#!/usr/bin/env bash
# installed_game_boots.sh BUILD_DIR SCRIPT: installs the build into a fresh
# prefix, then runs the installed game from another folder, with no hint of
# where the source tree is, on a short scenario.
set -euo pipefail
build=$1
script=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake --install "$build" --prefix "$work/prefix" >/dev/null
game="$work/prefix/bin/countersteer"
for file in share/countersteer/scenes/build.json share/man/man6/countersteer.6.gz \
            share/icons/hicolor/64x64/apps/countersteer.png share/icons/hicolor/128x128/apps/countersteer.png \
            share/icons/hicolor/256x256/apps/countersteer.png; do
  [ -f "$work/prefix/$file" ] || { echo "not installed: $file" >&2; exit 1; }
done

# Moved after installing, the game still finds its content beside itself.
mv "$work/prefix" "$work/moved"
game="$work/moved/bin/countersteer"
mkdir "$work/elsewhere"
cp "$script" "$work/elsewhere/boot.scn"
cd "$work/elsewhere"
"$game" --version | grep -q '^countersteer '
"$game" --headless --data-dir "$work/data" --script boot.scn
