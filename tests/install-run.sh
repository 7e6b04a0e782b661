#!/usr/bin/env bash
# `cmake --install` into a fresh prefix lays out the game, its resources (no fonts: the system's are read),
# desktop entry, icon, metainfo, manual page, copyright and changelog, every directory 0755 and file 0644
# whatever the umask; and the installed game, started away from the build, finds its resources and fonts and
# reaches the level select.   usage: tests/install-run.sh BUILD_DIR
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
(umask 002 && cmake --install "$build" --prefix "$prefix" >/dev/null)
for f in games/linklight share/linklight/datas/datas.txt share/linklight/graphic/sprites/node.png \
         share/applications/com.linklight.Linklight.desktop share/icons/hicolor/256x256/apps/linklight.png \
         share/metainfo/com.linklight.Linklight.metainfo.xml share/man/man6/linklight.6.gz \
         share/doc/linklight/copyright share/doc/linklight/changelog.gz; do
  [ -e "$prefix/$f" ] || { echo "install: $f is missing"; exit 1; }
done
[ ! -e "$prefix/share/linklight/Makefile" ] || { echo "install: build files went into share/linklight"; exit 1; }
[ ! -e "$prefix/share/linklight/fonts" ] || { echo "install: fonts went into share/linklight"; exit 1; }
odd=$(find "$prefix" -mindepth 1 \( -type d ! -perm 0755 \) -o \( -type f ! -path "$prefix/games/*" ! -perm 0644 \) \
       -o \( -type f -path "$prefix/games/*" ! -perm 0755 \))
[ -z "$odd" ] || { echo "install: modes other than 0755 and 0644:"; ls -ld $odd; exit 1; }
cd "$prefix"
printf 'waitsec 4\ntap @btnStart\nwaitsec 3\ndump levels.json\n' >steps.txt
"$prefix/games/linklight" --headless --data-dir data --log run.log --script steps.txt
if grep -q "no resources\|no font resource" run.log; then cat run.log; exit 1; fi
grep -q '"level1"' levels.json || { echo "install: the installed game did not reach the level select"; exit 1; }
