#!/usr/bin/env bash
# A new player's first two sessions, with real clicks at the screens' own layout points in a
# 1280 x 720 window: Survival Mode, create a world in the first slot, walk, pause, save, back
# to the main menu, exit; start again, check the slot on disk, play it, and find the player
# standing where they saved. With QUARRION_SCREENSHOT_DIR set, the menu screens are kept
# there in both languages (Chinese first, the language the game starts in).
GAME=$1 MAP_TOOL=$2 XCLOSE=$3
source "$(dirname "$0")/helpers/lib.sh"

SLOT_FILE="$XDG_DATA_HOME/Quarrion/saves/world_slot_0.bin"
SHOTS=${QUARRION_SCREENSHOT_DIR:-}

# Layout points (client pixels) at 1280 x 720, from the screens' layout rules.
MAIN_SURVIVAL="640 300"    # main menu button 0: top 278.5, 42 high
MAIN_WORLDS="640 456"      # button 3: top 434.5
MAIN_EXIT="640 560"        # button 5: top 538.5
LIST_CREATE_SLOT0="884 193" # first row's "+ Create World"
LIST_CREATE_SLOT2="884 378" # third row's
LIST_PLAY_SLOT0="817 193"   # first row's "Play" once it holds a world
CREATE_AND_PLAY="529 534"   # the create-world dialog's "Create & Play"
PAUSE_ACHIEVEMENTS="640 219" # pause button 1: top 168 + 36, 30 high
PAUSE_LANGUAGE="640 327"    # button 4
PAUSE_SAVE="640 399"        # button 6
PAUSE_MAIN_MENU="640 471"   # button 8

click() { # click X Y: a real pointer click inside the game window
  xdotool mousemove --window "$WINDOW_ID" "$1" "$2"
  sleep 0.15
  xdotool click 1
  sleep 0.35
}
key() { xdotool key --window "$WINDOW_ID" "$1"; sleep 0.4; }
hold() { xdotool keydown --window "$WINDOW_ID" "$1"; sleep "$2"; xdotool keyup --window "$WINDOW_ID" "$1"; sleep 0.2; }
shot() { # shot NAME: keeps the window's picture as docs-style menu_NAME.png
  [ -n "$SHOTS" ] || return 0
  sleep 0.3
  screenshot "$SHOTS/menu_$1.png"
}
position() { "$MAP_TOOL" --save "$SLOT_FILE" --info 2>/dev/null | sed -n 's/^position: //p'; }
wait_until() { # wait_until WHAT CMD...: polls CMD for up to 10 s (a busy machine saves slowly)
  local what=$1; shift
  for _ in $(seq 1 100); do "$@" && return 0; sleep 0.1; done
  fail "$what"
}
position_differs_from() { [ -n "$(position)" ] && [ "$(position)" != "$1" ]; }
wait_for_exit() { # the game leaves on its own (Exit Game) within 5 s, with status 0
  timeout 5 tail --pid="$GAME_PID" -f /dev/null || fail "the game did not exit after Exit Game"
  local status=0
  wait "$GAME_PID" || status=$?
  GAME_PID=""
  [ "$status" -eq 0 ] || { cat "$E2E_TMP/game.log" >&2; fail "the game exited with status $status"; }
}

# ---- First session ------------------------------------------------------------------------
start_game
sleep 1
xdotool mousemove --window "$WINDOW_ID" 5 5 # off every button
shot main_zh
click $MAIN_SURVIVAL
shot worlds_zh
click $LIST_CREATE_SLOT0
shot create_zh
click $CREATE_AND_PLAY
wait_until "creating the world did not write slot 1" test -s "$SLOT_FILE"
"$MAP_TOOL" --save "$SLOT_FILE" --info | grep -qx "mode: survival" || fail "the new world is not a survival world"
created=$(position)

sleep 1.5 # land on the ground first
hold d 1.2
sleep 1.5
key Escape
shot pause_zh
click $PAUSE_ACHIEVEMENTS
shot achievements_zh
key Escape # closes the dialog only
click $PAUSE_LANGUAGE
shot pause_en
click $PAUSE_ACHIEVEMENTS
shot achievements_en
key Escape
click $PAUSE_SAVE
wait_until "saving after the walk left the player at $created" position_differs_from "$created"
saved=$(position)
click $PAUSE_MAIN_MENU
shot main_en
click $MAIN_EXIT
wait_for_exit

# ---- Second session -----------------------------------------------------------------------
info=$("$MAP_TOOL" --save "$SLOT_FILE" --info) || fail "the slot does not read back"
grep -qx "name: 冒险新大陆" <<<"$info" || fail "slot summary: $info"
grep -qx "width: 512" <<<"$info" || fail "slot summary: $info"
grep -qx "position: $saved" <<<"$info" || fail "slot summary after leaving: $info (saved at $saved)"

start_game
sleep 1
click $MAIN_WORLDS
shot worlds_en
click $LIST_CREATE_SLOT2
shot create_en
key Escape
click $LIST_PLAY_SLOT0
sleep 1.5
close_game_and_wait 5 # closing saves the world being played
after=$(position)
[ "$after" = "$saved" ] || fail "the player stands at $after after loading, saved at $saved"
shopt -s nullglob
others=("$XDG_DATA_HOME"/Quarrion/saves/world_slot_[123].bin)
[ ${#others[@]} -eq 0 ] || fail "other slots were written: ${others[*]}"
echo "PASS"
