#!/usr/bin/env bash
# debian_package.sh BUILD_DIR: builds the .deb and reads back its control
# data and file list: the runtime libraries are declared and every part of
# the installed game is in it.
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work" >/dev/null)
package=$(ls "$work"/countersteer_*.deb)

control=$(dpkg-deb -f "$package" Package Section Depends)
for wanted in "Package: countersteer" "Section: games" libsdl2 libopenal1 libbullet libsqlite3 libfreetype6 libepoxy0 \
              fonts-dejavu-core libgl1; do
  grep -q -- "$wanted" <<<"$control" || { echo "control data lacks '$wanted':"$'\n'"$control" >&2; exit 1; }
done

files=$(dpkg-deb -c "$package" | awk '{print $NF}')
for wanted in ./usr/bin/countersteer ./usr/share/countersteer/scenes/build.json \
              ./usr/share/applications/org.countersteer.Countersteer.desktop \
              ./usr/share/metainfo/org.countersteer.Countersteer.metainfo.xml \
              ./usr/share/icons/hicolor/256x256/apps/countersteer.png ./usr/share/man/man6/countersteer.6.gz; do
  grep -qx -- "$wanted" <<<"$files" || { echo "package lacks $wanted" >&2; exit 1; }
done
# Only data goes with the content: no generator sources.
if grep -q '^./usr/share/countersteer/.*\.\(cpp\|hpp\|txt\|py\)$' <<<"$files"; then
  echo "package carries sources in share/countersteer" >&2
  exit 1
fi
