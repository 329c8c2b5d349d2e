#!/usr/bin/env bash
# first_frame.sh — start-up time of the real game to its first presented frame, on the
# current X display (run it under xvfb-run). Usage: first_frame.sh BUILD_DIR [RUNS]
set -euo pipefail
build=${1:?usage: first_frame.sh BUILD_DIR [RUNS]}
runs=${2:-5}
here=$(cd "$(dirname "$0")" && pwd)
probe=$(mktemp -d)/probe.so
cc -shared -fPIC -O2 -o "$probe" "$here/first_frame_probe.c" -ldl
for i in $(seq 1 "$runs"); do
  data=$(mktemp -d)
  log=$(mktemp)
  XDG_DATA_HOME=$data SDL_AUDIODRIVER=dummy LD_PRELOAD=$probe "$build/quarrion" 2>"$log" &
  pid=$!
  for _ in $(seq 1 200); do grep -q "first frame" "$log" && break; sleep 0.05; done
  grep "first frame" "$log" || echo "run $i: no frame"
  kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null || true
  rm -rf "$data" "$log"
done
