#!/usr/bin/env bash
# check_install.sh BUILD_DIR APP_ID VERSION SIZE... — installs the build into a scratch prefix and
# checks that every file a packager expects is there, that the AppStream entry names this
# release, and that the icons are PNGs of their size.
set -euo pipefail
build=$1 app=$2 version=$3
shift 3
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
fail=0
need() { [ -s "$prefix/$1" ] || { echo "missing after install: $1"; fail=1; }; }
for program in quarrion quarrion-host quarrion-map; do
  need "bin/$program"
  [ -x "$prefix/bin/$program" ] || { echo "not executable: bin/$program"; fail=1; }
done
need "share/applications/$app.desktop"
need "share/metainfo/$app.metainfo.xml"
grep -q "<release version=\"$version\"" "$prefix/share/metainfo/$app.metainfo.xml" 2>/dev/null ||
  { echo "share/metainfo/$app.metainfo.xml does not name release $version"; fail=1; }
need "share/doc/Quarrion/README.md"
for size in "$@"; do
  icon="share/icons/hicolor/${size}x${size}/apps/$app.png"
  need "$icon"
  [ -s "$prefix/$icon" ] || continue
  # Width and height sit at bytes 16..23 of a PNG's header chunk, big-endian.
  read -r w h < <(od -An -tu1 -j16 -N8 "$prefix/$icon" |
                  awk '{print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}')
  [ "$w" = "$size" ] && [ "$h" = "$size" ] || { echo "$icon is ${w}x${h}, not ${size}x${size}"; fail=1; }
done
[ $fail -eq 0 ] && echo "install layout complete under a scratch prefix"
exit $fail
