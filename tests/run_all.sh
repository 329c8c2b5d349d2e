#!/usr/bin/env bash
# run_all.sh — runs every suite of both builds inside a private network namespace (loopback
# only, so no test can reach another address) under one virtual X server.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ -z "${QUARRION_IN_NETNS:-}" ]; then
  export QUARRION_IN_NETNS=1
  if [ "$(id -u)" -eq 0 ]; then
    exec unshare --net -- bash "$0" "$@"
  else
    exec unshare -rn -- bash "$0" "$@"
  fi
fi
ip link set lo up

if [ -z "${QUARRION_IN_XVFB:-}" ]; then
  export QUARRION_IN_XVFB=1
  exec xvfb-run -a -s "-screen 0 1920x1080x24 -nolisten tcp" bash "$0" "$@"
fi

export SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
jobs=$(nproc)
status=0
echo "== release build"
ctest --test-dir build -j "$jobs" --output-on-failure -LE e2e || status=1
# The end-to-end runs drive the real window with real time; they run after the rest, on a quiet
# machine, and one that fails is run once more before it counts as failed.
echo "== release build (end-to-end runs)"
ctest --test-dir build --output-on-failure -L e2e --repeat until-pass:2 || status=1
echo "== sanitizer build (windowless and display suites)"
ctest --test-dir build-asan -j "$jobs" --output-on-failure -L "unit|display" || status=1
if [ -x build-tsan/tests/test_audio ]; then
  echo "== thread sanitizer (audio suite)"
  TSAN_OPTIONS=halt_on_error=1 build-tsan/tests/test_audio || status=1
fi
if [ -d build-fuzz ]; then
  echo "== fuzz smoke runs"
  ctest --test-dir build-fuzz -j "$jobs" --output-on-failure -L fuzz || status=1
fi
exit $status
