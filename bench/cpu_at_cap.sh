#!/usr/bin/env bash
# cpu_at_cap.sh GAME [SECONDS] — the CPU the whole game process uses at the 60 fps cap in a
# 1280 x 720 window: on the main menu, then in play (a new survival world), each sampled over
# SECONDS (default 10). Prints cores (CPU seconds a second, every thread counted: the
# software rasteriser's as well as the game's) and the game's own thread. Run it on an X
# display (xvfb-run -a -s "-screen 0 1920x1080x24"); give two GAMEs' figures from one run,
# one after the other, when comparing builds. It starts the game with a fresh data folder
# whose settings hold the 60 fps cap and English; CPU_AT_CAP_SHOTS=DIR keeps a picture of
# each screen sampled.
set -uo pipefail
GAME=${1:?usage: cpu_at_cap.sh GAME [SECONDS]}
SECONDS_EACH=${2:-10}
[ -n "${DISPLAY:-}" ] || { echo "no DISPLAY" >&2; exit 2; }
DATA=$(mktemp -d)
mkdir -p "$DATA/Quarrion"
# The settings file: the magic, then one little-endian word a setting (language, UI scale,
# three volumes, shake, zoom, frame-rate cap, language of five, brightness, minimap).
python3 - "$DATA/Quarrion/settings.bin" <<'EOF'
import struct, sys
words = [1, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0]
open(sys.argv[1], "wb").write(b"TTES" + struct.pack("<11I", *words))
EOF
export XDG_DATA_HOME="$DATA" SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
unset APPDATA
"$GAME" >"$DATA/game.log" 2>&1 &
PID=$!
WIN=""
for _ in $(seq 1 400); do
  WIN=$(xdotool search --all --pid "$PID" --name "^Quarrion v" 2>/dev/null | head -n 1 || true)
  [ -n "$WIN" ] && break
  sleep 0.05
done
[ -n "$WIN" ] || { echo "no window" >&2; cat "$DATA/game.log" >&2; kill "$PID" 2>/dev/null; exit 1; }
xdotool windowsize "$WIN" 1280 720
click() { xdotool mousemove --window "$WIN" "$1" "$2" click --window "$WIN" 1; sleep 0.3; }
ticks() { awk '{print $14 + $15}' "$1" 2>/dev/null; }

# CPU ticks of the process and of its main thread over SECONDS_EACH, as cores.
sample() {
  local hz all0 own0 all1 own1
  hz=$(getconf CLK_TCK)
  all0=$(ticks "/proc/$PID/stat") own0=$(ticks "/proc/$PID/task/$PID/stat")
  sleep "$SECONDS_EACH"
  all1=$(ticks "/proc/$PID/stat") own1=$(ticks "/proc/$PID/task/$PID/stat")
  awk -v a=$((all1 - all0)) -v o=$((own1 - own0)) -v hz="$hz" -v s="$SECONDS_EACH" -v what="$1" \
    'BEGIN { printf "%s: %.2f cores (the game'"'"'s own thread %.2f)\n", what, a / hz / s, o / hz / s }'
}

# CPU_AT_CAP_SHOTS=DIR keeps a picture of each screen sampled, to see it was the one meant.
shot() { [ -n "${CPU_AT_CAP_SHOTS:-}" ] && import -window "$WIN" "$CPU_AT_CAP_SHOTS/$1.png"; }

sleep 3 # the first frames and the fonts
sample "main menu"
shot menu
click 640 299; click 884 193; click 529 534 # Survival Mode, Create on slot 1, Create & Play
sleep 4
sample "play"
shot play
kill "$PID" 2>/dev/null
wait "$PID" 2>/dev/null
rm -rf "$DATA"
