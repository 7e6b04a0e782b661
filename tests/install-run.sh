#!/usr/bin/env bash
# `cmake --install` into a fresh prefix lays out the game, its resources, desktop entry, icon and metainfo,
# and the installed game, started away from the build, finds its resources there and reaches the level
# select.   usage: tests/install-run.sh BUILD_DIR
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
for f in bin/linklight share/linklight/datas/datas.txt share/linklight/graphic/sprites/node.png \
         share/applications/com.linklight.Linklight.desktop share/icons/hicolor/256x256/apps/linklight.png \
         share/metainfo/com.linklight.Linklight.metainfo.xml; do
  [ -e "$prefix/$f" ] || { echo "install: $f is missing"; exit 1; }
done
[ ! -e "$prefix/share/linklight/Makefile" ] || { echo "install: build files went into share/linklight"; exit 1; }
cd "$prefix"
printf 'waitsec 4\ntap @btnStart\nwaitsec 3\ndump levels.json\n' >steps.txt
"$prefix/bin/linklight" --headless --data-dir data --log run.log --script steps.txt
if grep -q "no resources" run.log; then cat run.log; exit 1; fi
grep -q '"level1"' levels.json || { echo "install: the installed game did not reach the level select"; exit 1; }
