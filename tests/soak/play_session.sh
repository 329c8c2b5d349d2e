#!/usr/bin/env bash
# play_session.sh GAME SECONDS [OUT.csv] — a scripted play session for memory checks: starts
# the game on $DISPLAY with a fresh data folder, creates a survival world and then, for
# SECONDS, walks, jumps, mines, opens and closes every panel, chats, saves and loads,
# switches the language, the weather and the window size (which re-rasterises every
# text), sampling the game's resident memory every 10 s into OUT.csv ("seconds,kB"); the
# game's exit status ends the file ("exit,STATUS") and is the script's own.
# Run it by hand (it is not a ctest: it takes minutes), e.g. under the sanitizer build with
# ASAN_OPTIONS=detect_leaks=1 to have the leak report printed when the game exits.
set -uo pipefail
GAME=$1 SECONDS_TOTAL=$2 OUT=${3:-/dev/null}
[ -n "${DISPLAY:-}" ] || { echo "no DISPLAY" >&2; exit 2; }
DATA=$(mktemp -d)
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
[ -n "$WIN" ] || { echo "no window" >&2; cat "$DATA/game.log" >&2; exit 1; }
k() { xdotool key --window "$WIN" "$@"; sleep 0.15; }
hold() { xdotool keydown --window "$WIN" "$1"; sleep "$2"; xdotool keyup --window "$WIN" "$1"; }
click() { xdotool mousemove --window "$WIN" "$1" "$2" click --window "$WIN" "${3:-1}"; sleep 0.3; }
rss() { awk '/^VmRSS/ {print $2}' "/proc/$PID/status" 2>/dev/null; }

sleep 1.5
click 640 299; click 884 193; click 529 534 # Survival Mode, Create on slot 1, Create & Play
sleep 2
echo "seconds,kB" >"$OUT"
start=$(date +%s) next=0 round=0
sizes=("1280 720" "1920 1080" "960 540" "1600 900")
while :; do
  now=$(( $(date +%s) - start ))
  [ "$now" -ge "$SECONDS_TOTAL" ] && break
  if [ "$now" -ge "$next" ]; then echo "$now,$(rss)" >>"$OUT"; next=$(( next + 10 )); fi
  round=$(( round + 1 ))
  hold d 0.8; k space; hold a 0.8
  xdotool mousemove --window "$WIN" 700 420 mousedown --window "$WIN" 1; sleep 1.2; xdotool mouseup --window "$WIN" 1
  k c; k Tab; click 400 200; k Escape          # crafting, both tabs
  k e; k Escape                                  # inventory / creative library
  k h; k Escape                                  # help page
  k t; xdotool type --window "$WIN" "round $round 你好"; k Return
  k F5; k F8
  if [ $(( round % 3 )) -eq 0 ]; then k Escape; click 640 327; k Escape; fi # pause, switch language
  if [ $(( round % 4 )) -eq 0 ]; then
    read -r w h <<<"${sizes[$(( (round / 4) % 4 ))]}"
    xdotool windowsize "$WIN" "$w" "$h"; sleep 0.5
  fi
  if [ $(( round % 5 )) -eq 0 ]; then k F9; fi
  if ! kill -0 "$PID" 2>/dev/null; then
    wait "$PID"
    status=$?
    echo "exit,$status" >>"$OUT"
    echo "the game died (exit status $status)" >&2
    cat "$DATA/game.log" >&2
    exit $(( status ? status : 1 ))
  fi
done
echo "$(( $(date +%s) - start )),$(rss)" >>"$OUT"
if [ -n "${XCLOSE:-}" ]; then "$XCLOSE" "$WIN"; else kill "$PID"; fi # XCLOSE: tests/e2e/helpers/xclose
wait "$PID"
status=$?
echo "exit,$status" >>"$OUT"
cat "$DATA/game.log"
echo "the game exited with status $status"
rm -rf "$DATA"
exit $status
