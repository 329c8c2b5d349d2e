#!/usr/bin/env bash
# check_windowless.sh PROGRAM... — fails when a program meant to run without a display or a
# GPU (the LAN host, the map tool) loads SDL, OpenGL, Pango, Cairo or X11 libraries.
set -uo pipefail
fail=0
for program in "$@"; do
  libraries=$(ldd "$program") || { echo "ldd cannot read $program"; fail=1; continue; }
  found=$(grep -oE '\b(libSDL2|libGL|libGLX|libEGL|libOpenGL|libpango[a-z0-9_-]*|libcairo|libX11|libxcb)[^ ]*' <<<"$libraries" | sort -u)
  if [ -n "$found" ]; then
    echo "$(basename "$program") loads display libraries:" $found
    fail=1
  else
    echo "$(basename "$program"): $(grep -c '=>' <<<"$libraries") shared libraries, none for a display"
  fi
done
exit $fail
