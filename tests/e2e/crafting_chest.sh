#!/usr/bin/env bash
# A new player's first minutes with real input in the real window: start a survival world,
# mine a tree trunk by hand, open the crafting screen with C, craft planks and a work
# bench, place it, craft a wooden pickaxe at it, place a chest, put the pickaxe in and take
# it back. Checked by screenshots and by the saved slot after each step.
GAME=$1 MAP_TOOL=$2 XCLOSE=$3
source "$(dirname "$0")/helpers/lib.sh"
PROBE="python3 -S $(dirname "$0")/helpers/world_probe.py" # -S: the probe needs no site packages
SLOT="$XDG_DATA_HOME/Quarrion/saves/world_slot_0.bin"
FRONT="$E2E_TMP/front.raw"

shot() { # shot NAME: a screenshot, kept in QUARRION_SCREENSHOT_DIR when that is set
  sleep 0.25 # a few frames, so the picture shows the last input
  screenshot "$E2E_TMP/$1.png"
  [ -s "$E2E_TMP/$1.png" ] || fail "no screenshot $1"
  if [ -n "${QUARRION_SCREENSHOT_DIR:-}" ]; then cp "$E2E_TMP/$1.png" "$QUARRION_SCREENSHOT_DIR/e2e_$1.png"; fi
}
# The game takes its input in the order it was sent, so a click or a key needs no pause to
# land; what must have happened is checked in the saved slot afterwards.
click_at() { xdotool mousemove --window "$WINDOW_ID" "$1" "$2" click --window "$WINDOW_ID" "${3:-1}"; sleep 0.05; AIM_X=-9999; }
press() { xdotool key --window "$WINDOW_ID" "$@"; sleep 0.05; }
save() { save_and_wait "$SLOT"; }
# A right click held for a few frames, as a hand does: the world reads the button per frame.
use_right() { xdotool mousedown --window "$WINDOW_ID" 3; sleep 0.15; xdotool mouseup --window "$WINDOW_ID" 3; sleep 0.1; }
# aim SX SY SETTLE: puts the pointer on a world cell and waits for the camera, which leans
# toward the pointer (up to 2.5 cells, closing the gap at 3.5 per second), to settle. A
# step of under 100 pixels from the last aim moves the view by under 0.45 cells, and 0.3 s
# brings that within a sixth of a cell; any other move waits SETTLE seconds.
AIM_X=-9999 AIM_Y=-9999
aim() {
  xdotool mousemove --window "$WINDOW_ID" "$1" "$2"
  if [ $(( ($1 - AIM_X) * ($1 - AIM_X) + ($2 - AIM_Y) * ($2 - AIM_Y) )) -lt 10000 ]; then sleep 0.3; else sleep "$3"; fi
  AIM_X=$1 AIM_Y=$2
}
# place_at SX SY X Y ID: aims at the cell, uses the right button until the saved world has ID there.
place_at() {
  aim "$1" "$2" 1.5
  for _ in 1 2 3; do
    use_right
    save
    [ "$($PROBE cell "$SLOT" "$FRONT" "$3" "$4")" -eq "$5" ] && return 0
  done
  return 1
}
count() { $PROBE count "$SLOT" "$1"; }
# The crafting panel's pieces at 1280 x 720: the panel sits at (220, 80).
CPX=220 CPY=80
category() { click_at $((CPX + 16 + 104 * $1 + 50)) $((CPY + 58 + 12)); }
row() { click_at $((CPX + 16 + 165)) $((CPY + 92 + 62 * $1 + 28)); }
craft_once() { click_at $((CPX + 386 + 209)) $((CPY + 444 + 23)); }
craft() { category "$1"; row "$2"; craft_once; } # craft CATEGORY ROW: one of that row
craft_all() { click_at $((CPX + 600 + 102)) $((CPY + 498 + 14)); }

start_game
sleep 1
create_survival_world
save # waits until the new world is in play and has written its slot
fend_off_until_quiet "$SLOT" $PROBE # the slimes of a new world come first
read -r SEED SIZE < <($PROBE info "$SLOT")
"$MAP_TOOL" --seed "$SEED" --size "$SIZE" --raw "$FRONT" "$E2E_TMP/wall.raw" >/dev/null
shot play

# Walk to the nearest trunk and mine logs by hand until there are five.
for _ in $(seq 1 40); do
  have=$(count 4)
  [ "$have" -ge 5 ] && break
  read -r what a b sx sy < <($PROBE trunk "$SLOT" "$FRONT")
  case "$what" in
    none) fail "no tree near the player" ;;
    walk)
      dir=d; [[ "$a" == -* ]] && dir=a
      xdotool keydown --window "$WINDOW_ID" "$dir"; sleep 0.12; xdotool keyup --window "$WINDOW_ID" "$dir"
      sleep 0.6
      AIM_X=-9999 ;; # the view follows the player: the next aim waits in full
    mine)
      aim "$sx" "$sy" 1.0
      # Held until the log has fallen and the magnet has put it in the bag: a log takes
      # 2 s by hand, then the bag is looked at about every quarter second, 20 times at most.
      xdotool mousedown --window "$WINDOW_ID" 1; sleep 1.9
      for _ in $(seq 1 20); do
        save
        [ "$(count 4)" -gt "$have" ] && break
        sleep 0.1
      done
      xdotool mouseup --window "$WINDOW_ID" 1 ;;
  esac
  if [ "$what" = walk ]; then save; fi
done
[ "$(count 4)" -ge 5 ] || fail "mined $(count 4) logs, wanted 5"
shot logs

# C opens the crafting screen: all logs into planks, then a work bench.
press c
category 0
row 0
craft_all
craft 4 0 # the Work Bench
shot crafting
press Escape
save
[ "$(count 18)" -ge 16 ] || fail "crafted $(count 18) planks, wanted 20 less the bench's 4"
[ "$(count 27)" -eq 1 ] || fail "no work bench in the bag"

# Place the bench on the ground beside the player.
press "$($PROBE slot "$SLOT" 27)"
read -r BX BY sx sy < <($PROBE free "$SLOT" "$FRONT" 2 3 -2 -3 1 -1)
[ -n "$BX" ] && [ "$BX" != none ] || fail "no free cell for the bench"
place_at "$sx" "$sy" "$BX" "$BY" 27 || fail "the bench is not at $BX,$BY"

# At the bench: sticks, a wooden pickaxe and a wooden chest (the eleventh facility, by keys).
press c
craft 6 0 # Sticks
craft 1 0 # the Wooden Pickaxe
shot pickaxe
category 4
for _ in $(seq 1 10); do press Down; done
press Return
press Escape
save
[ "$(count 101)" -eq 1 ] || fail "no wooden pickaxe"
[ "$(count 40)" -eq 1 ] || fail "no wooden chest"

# Place the chest on the other side and open it with the right button.
press "$($PROBE slot "$SLOT" 40)"
read -r KX KY sx sy < <($PROBE free "$SLOT" "$FRONT" -2 -3 2 3 -1 1)
[ -n "$KX" ] && [ "$KX" != none ] || fail "no free cell for the chest"
place_at "$sx" "$sy" "$KX" "$KY" 40 || fail "the chest is not at $KX,$KY"
use_right
shot chest
# The chest panel at 1280 x 720 (scale 1): hotbar slot k at (374 + 60k, 502), chest slot 0 at (480, 208).
PICK=$($PROBE slot "$SLOT" 101)
click_at $((374 + 60 * (PICK - 1) + 26)) 528
shot chest_stored
press Escape
save
[ "$(count 101)" -eq 0 ] || fail "the pickaxe is still in the bag"
[ "$($PROBE chest "$SLOT" "$KX" "$KY" 0)" = "101 1" ] || fail "the chest holds $($PROBE chest "$SLOT" "$KX" "$KY" 0)"
aim "$sx" "$sy" 1.0
use_right
click_at 508 236
press e
save
[ "$(count 101)" -eq 1 ] || fail "the pickaxe did not come back"
[ "$($PROBE chest "$SLOT" "$KX" "$KY" 0)" = "0 0" ] || fail "the chest still holds $($PROBE chest "$SLOT" "$KX" "$KY" 0)"

close_game_and_wait 10
# The game's own tool reads the slot written on closing: a survival world with the changes.
"$MAP_TOOL" --save "$SLOT" --info >"$E2E_TMP/info.txt" || fail "the map tool cannot read the slot"
grep -q '^mode: survival$' "$E2E_TMP/info.txt" || fail "$(cat "$E2E_TMP/info.txt")"
[ "$($PROBE cell "$SLOT" "$FRONT" "$BX" "$BY")" -eq 27 ] && [ "$($PROBE cell "$SLOT" "$FRONT" "$KX" "$KY")" -eq 40 ] ||
  fail "the bench or the chest is missing from the saved world"
[ "$(count 101)" -eq 1 ] || fail "the saved bag has no pickaxe"
echo "PASS"
