#!/usr/bin/env bash
# Settings and key rebinding with a real window and real input at 1280 x 720: from the main
# menu open Settings, switch to English, mute the music, set the UI scale to 150 %, quit;
# start again and find the settings held; rebind jump to K, create a (creative) world and jump with K
# (the saved height proves it) while Space no longer jumps. With QUARRION_SCREENSHOT_DIR
# set, the five pages are kept there in both languages.
GAME=$1 MAP_TOOL=$2 XCLOSE=$3
source "$(dirname "$0")/helpers/lib.sh"

DATA="$XDG_DATA_HOME/Quarrion"
SLOT_FILE="$DATA/saves/world_slot_0.bin"
SHOTS=${QUARRION_SCREENSHOT_DIR:-}

# Layout points (client pixels) at 1280 x 720, from the layout rules of the screens: the
# settings panel is 588.8 x 532.8 at (345.6, 93.6); a six-button page (the Audio page too)
# starts at 200.2 with buttons 42.6 high every 53.3.
MAIN_CREATIVE="640 352"   # main menu button 1: a creative world, where no mob knocks the player about
MAIN_SETTINGS="640 507"   # main menu button 4
MAIN_EXIT="640 560"
LIST_CREATE_SLOT0="884 193"
CREATE_AND_PLAY="529 534"
SIX=(221 275 328 381 435 488) # centres of the six-button column
CONTROLS_JUMP="510 280"       # Controls page: first column, third row (12 rows of 33.3 from 200.2)

click() { xdotool mousemove --window "$WINDOW_ID" "$1" "$2"; sleep 0.15; xdotool click 1; sleep 0.3; }
six() { click 640 "${SIX[$1]}"; }
key() { xdotool key --window "$WINDOW_ID" "$1"; sleep 0.35; }
shot() { [ -n "$SHOTS" ] || return 0; xdotool mousemove --window "$WINDOW_ID" 5 5; sleep 0.4; screenshot "$SHOTS/settings_$1.png"; }
word() { od -An -tu4 -j "$1" -N4 "$DATA/settings.bin" | tr -d ' '; } # a field of settings.bin
height() { "$MAP_TOOL" --save "$SLOT_FILE" --info 2>/dev/null | sed -n 's/^position: [^,]*, *//p'; }
wait_until() {
  local what=$1; shift
  for _ in $(seq 1 100); do "$@" && return 0; sleep 0.1; done
  fail "$what"
}
saved_since() { [ -s "$SLOT_FILE" ] && [ "$SLOT_FILE" -nt "$1" ]; }
save_now() { # F5 in play, waiting until the slot is written
  touch "$E2E_TMP/mark"; sleep 1.1
  key F5
  wait_until "F5 did not save the world" saved_since "$E2E_TMP/mark"
}
wait_for_exit() {
  timeout 5 tail --pid="$GAME_PID" -f /dev/null || fail "the game did not exit"
  wait "$GAME_PID" || fail "the game exited with an error"
  GAME_PID=""
}
pages() { # the five pages in the current language
  shot "category_$1"
  six 0; shot "gameplay_$1"; key Escape
  six 1; shot "audio_$1"; key Escape
  six 2; shot "video_$1"; key Escape
  six 3; shot "controls_$1"; key Escape
}

# ---- First session: language, music, UI scale ---------------------------------------------
start_game
sleep 1
click $MAIN_SETTINGS
[ -n "$SHOTS" ] && pages zh
six 4                               # Language: English
[ -n "$SHOTS" ] && pages en
six 1                               # Audio
for _ in 1 2 3 4 5; do six 3; done  # BGM: 80, 60, 40, 20 %, Muted
key Escape
six 2                               # Video
for _ in 1 2 3; do six 1; done      # UI scale: 100, 125, 150 %
key Escape
key Escape                          # out to the main menu
[ "$(word 4)" = 1 ] || fail "language not stored (field: $(word 4))"
[ "$(word 8)" = 3 ] || fail "UI scale not stored (field: $(word 8))"
[ "$(word 20)" = 5 ] || fail "music volume not stored (field: $(word 20))"
click $MAIN_EXIT
wait_for_exit

# ---- Second session: the settings hold; rebind jump, play --------------------------------
start_game
sleep 1
# At 150 % the main menu's buttons stay where they were (their layout is in pixels), and the
# settings panel's too (it follows the window). Any stored change rewrites the whole file
# from what the game holds: the first session's values must still be there.
click $MAIN_SETTINGS
six 3                               # Controls
click $CONTROLS_JUMP
key k
key Escape
key Escape
grep -qx "jump = K" "$DATA/controls.cfg" || fail "controls.cfg lacks the new jump key: $(cat "$DATA/controls.cfg")"
click $MAIN_SETTINGS
six 2
six 3                               # View zoom: a change that rewrites settings.bin
key Escape
key Escape
[ "$(word 4)" = 1 ] && [ "$(word 8)" = 3 ] && [ "$(word 20)" = 5 ] ||
  fail "the restart lost a setting: $(od -An -tu4 "$DATA/settings.bin")"

click $MAIN_CREATIVE
click $LIST_CREATE_SLOT0
click $CREATE_AND_PLAY
wait_until "creating the world did not write slot 1" test -s "$SLOT_FILE"
sleep 2.5 # land on the ground
save_now
ground=$(height)
xdotool keydown --window "$WINDOW_ID" space; sleep 0.2; xdotool key --window "$WINDOW_ID" F5
xdotool keyup --window "$WINDOW_ID" space
sleep 1.2
[ "$(height)" = "$ground" ] || fail "Space still jumps: $(height) against $ground on the ground"
sleep 1
touch "$E2E_TMP/mark"; sleep 1.1
xdotool keydown --window "$WINDOW_ID" k; sleep 0.2; xdotool key --window "$WINDOW_ID" F5
xdotool keyup --window "$WINDOW_ID" k
wait_until "F5 in the air did not save" saved_since "$E2E_TMP/mark"
air=$(height)
awk -v a="$air" -v g="$ground" 'BEGIN { exit !(a > g + 0.3) }' ||
  fail "K did not jump: saved at height $air, standing at $ground"
close_game_and_wait 5
echo "PASS"
