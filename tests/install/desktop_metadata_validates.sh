#!/usr/bin/env bash
# desktop_metadata_validates.sh BUILD_DIR: the installed desktop entry and
# AppStream metadata pass the freedesktop and AppStream validators.
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cmake --install "$build" --prefix "$work/prefix" >/dev/null
desktop-file-validate "$work"/prefix/share/applications/*.desktop
appstreamcli validate --no-net "$work"/prefix/share/metainfo/*.metainfo.xml
# The metadata names the desktop entry that launches the game.
launchable=$(sed -n 's:.*<launchable type="desktop-id">\(.*\)</launchable>.*:\1:p' "$work"/prefix/share/metainfo/*.metainfo.xml)
[ -f "$work/prefix/share/applications/$launchable" ] || { echo "metainfo launches '$launchable', which is not installed" >&2; exit 1; }
