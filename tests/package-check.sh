#!/usr/bin/env bash
# CPack makes the .deb from what was built, building nothing, under a loose umask: its directories are 0755
# and its files 0644 (the game 0755), it depends on the system's fonts and holds none, and where Debian's
# package checker is installed it reports no error and no warning (exit 77, a skip, where it is not).
#   usage: tests/package-check.sh BUILD_DIR
set -euo pipefail
build=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
(cd "$build" && umask 002 && cpack -G DEB -B "$out" >"$out/cpack.log" 2>&1) || { cat "$out/cpack.log"; exit 1; }
deb=$(ls "$out"/linklight_*.deb)
listing=$(dpkg-deb -c "$deb")
odd=$(awk '($1 ~ /^d/ && $1 != "drwxr-xr-x") || ($1 ~ /^-/ && $1 != "-rw-r--r--" && $6 != "./usr/games/linklight") ||
           ($6 == "./usr/games/linklight" && $1 != "-rwxr-xr-x")' <<<"$listing")
[ -z "$odd" ] || { echo "package: modes other than 0755 and 0644:"; echo "$odd"; exit 1; }
! grep -q '\.ttf$' <<<"$listing" || { echo "package: ships fonts"; grep '\.ttf$' <<<"$listing"; exit 1; }
dpkg-deb -f "$deb" Depends | grep -q 'fonts-dejavu-core' || { echo "package: does not depend on fonts-dejavu-core"; exit 1; }
if ! command -v lintian >/dev/null; then
  echo "package: lintian is not installed (apt-get install lintian); its check is skipped"
  exit 77
fi
report=$(lintian "$deb" 2>&1 | grep -E '^[EW]: ' || true)
[ -z "$report" ] || { echo "package: lintian reports:"; echo "$report"; exit 1; }
