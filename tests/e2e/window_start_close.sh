#!/usr/bin/env bash
# The real game starts in a window titled "Quarrion v0.6.1 | 夸瑞恩境" with a 1280 x 720 client
# area, draws frames, and exits with status 0 soon after the window is asked to close.
GAME=$1 MAP_TOOL=$2 XCLOSE=$3
source "$(dirname "$0")/helpers/lib.sh"

start_game
title=$(xdotool getwindowname "$WINDOW_ID")
[ "$title" = "Quarrion v0.6.1 | 夸瑞恩境" ] || fail "window title is '$title'"
geometry=$(xwininfo -id "$WINDOW_ID")
width=$(sed -n 's/^ *Width: //p' <<<"$geometry")
height=$(sed -n 's/^ *Height: //p' <<<"$geometry")
[ "$width" = 1280 ] && [ "$height" = 720 ] || fail "client area is ${width}x${height}"
sleep 1
screenshot "$E2E_TMP/shot.png"
[ -s "$E2E_TMP/shot.png" ] || fail "no screenshot"
if [ -n "${QUARRION_SCREENSHOT_DIR:-}" ]; then cp "$E2E_TMP/shot.png" "$QUARRION_SCREENSHOT_DIR/start.png"; fi
close_game_and_wait 5
# Closing from the menus must not write the world behind them into a save slot.
shopt -s nullglob
slots=("$XDG_DATA_HOME"/Quarrion/saves/world_slot_*.bin)
[ ${#slots[@]} -eq 0 ] || fail "closing from the menu wrote ${slots[*]}"
echo "PASS"
