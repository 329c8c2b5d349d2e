#!/usr/bin/env bash
# A new player's first minutes with real input in the real window: start a survival world,
# mine a tree trunk by hand, open the crafting screen with C, craft planks and a work
# bench, place it, craft a wooden pickaxe at it, place a chest, put the pickaxe in and take
# it back. Checked by screenshots and by the saved slot after each step.
#
# Every step is repeated until the saved slot shows it done, and every aim is taken anew
# from the player's saved place: the slimes of a new world keep coming, shove the player
# about and may fell them. The chat's "/gamerule keepInventory true" keeps the bag through
# such a death, and the respawn key brings the player back beside the work.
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
# Keys and clicks on a panel are taken in the order they were sent, so they need no pause
# to land; what must have happened is checked in the saved slot afterwards.
click_at() { xdotool mousemove --window "$WINDOW_ID" "$1" "$2" click --window "$WINDOW_ID" "${3:-1}"; sleep 0.05; }
press() { xdotool key --window "$WINDOW_ID" "$@"; sleep 0.05; }
count() { $PROBE count "$SLOT" "$1"; }

# save: F5 until the slot is rewritten. A player a slime has felled is brought back with
# the respawn key (the bag stays) and the slot saved again.
save() {
  save_and_wait "$SLOT"
  local dead
  for _ in 1 2 3; do
    read -r dead _ < <($PROBE state "$SLOT")
    [ "$dead" = 0 ] && return 0
    press r
    save_and_wait "$SLOT"
  done
  fail "the player does not come back to life"
}
# The right button's action on the world happens in the frame after the click, and F5 is
# taken while the frame reads its input, before that: an F5 sent with the click may save
# the world as it was. The second save is sent after the first was written, so it comes
# in a later frame and shows what the click did.
save_after_click() { save_and_wait "$SLOT"; save; }
# save_closed: saves with any open panel shut first by its close button (at 1280 x 720 the
# crafting panel's at (220, 80) + (804, 16), the chest panel's at (350, 120) + (544, 16)),
# before every press. A chest opens in the frame after the click, which may come after
# the first F5; the second save is sent after the first was written, so it shuts that
# chest too. Where no panel is open the clicks land in the world beyond reach and do nothing.
close_panels() { click_at 1035 107; click_at 905 147; }
save_closed() { save_and_wait "$SLOT" close_panels; save_and_wait "$SLOT" close_panels; save; }

# aim_at X Y: puts the pointer on the centre of world cell X,Y, as seen from the player's
# saved place, and holds it there until 1.5 s of play have passed (read off the world's
# clock in the slot, so a slow machine waits as long as it needs): the view, which leans
# toward the pointer and closes the gap at 3.5 per second of play, has then settled. Taken
# again when the player has been moved meanwhile or is still moving.
aim_at() {
  local dead x y still x2 y2 sx sy t0
  for _ in $(seq 1 20); do
    save
    read -r dead _ x y still < <($PROBE state "$SLOT")
    read -r sx sy < <($PROBE screen "$SLOT" "$1" "$2")
    xdotool mousemove --window "$WINDOW_ID" "$sx" "$sy"
    save
    t0=$($PROBE clock "$SLOT")
    for _ in $(seq 1 40); do
      sleep 0.2
      save
      [ "$($PROBE since "$SLOT" "$t0" 1.5)" = yes ] && break
    done
    read -r dead _ x2 y2 still < <($PROBE state "$SLOT")
    # Standing still within a tenth of a cell of the place the aim was taken from.
    [ "$still" = 1 ] && awk -v a="$x $y" -v b="$x2 $y2" 'BEGIN { split(a, p); split(b, q);
      d = (p[1] - q[1]) ^ 2 + (p[2] - q[2]) ^ 2; exit !(d < 0.01) }' && return 0
  done
  fail "the player never stood still to aim at $1,$2"
}
# place_at X Y ID: aims at the cell and clicks the right button until the saved world has
# ID there. One click, one frame: the action is taken where the pointer is in that frame.
place_at() {
  for _ in 1 2 3; do
    aim_at "$1" "$2"
    xdotool click --window "$WINDOW_ID" 3
    save_after_click
    [ "$($PROBE cell "$SLOT" "$FRONT" "$1" "$2")" -eq "$3" ] && return 0
  done
  return 1
}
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
save_and_wait "$SLOT" # waits until the new world is in play and has written its slot
# T opens the chat; the rule comes back in the saved slot.
press t
xdotool type --window "$WINDOW_ID" "/gamerule keepInventory true"
press Return
save
[ "$($PROBE state "$SLOT" | cut -d' ' -f2)" = 1 ] || fail "the chat did not set keepInventory"
fend_off_until_quiet "$SLOT" $PROBE # the slimes of a new world come first
save
read -r SEED SIZE < <($PROBE info "$SLOT")
"$MAP_TOOL" --seed "$SEED" --size "$SIZE" --raw "$FRONT" "$E2E_TMP/wall.raw" >/dev/null
shot play

# Walk to the nearest trunk and mine logs by hand until there are five.
for _ in $(seq 1 40); do
  have=$(count 4)
  [ "$have" -ge 5 ] && break
  read -r what a b _ < <($PROBE trunk "$SLOT" "$FRONT")
  case "$what" in
    none) fail "no tree near the player" ;;
    walk)
      dir=d; [[ "$a" == -* ]] && dir=a
      xdotool keydown --window "$WINDOW_ID" "$dir"; sleep 0.12; xdotool keyup --window "$WINDOW_ID" "$dir"
      save ;;
    mine)
      aim_at "$a" "$b"
      # Held until the log has fallen and the magnet has put it in the bag: a log takes
      # 2 s by hand, then the bag is looked at about every quarter second, 20 times at most.
      xdotool mousedown --window "$WINDOW_ID" 1; sleep 1.9
      for _ in $(seq 1 20); do
        save
        [ "$(count 4)" -gt "$have" ] && break
        sleep 0.1
      done
      xdotool mouseup --window "$WINDOW_ID" 1
      save ;;
  esac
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
read -r BX BY _ < <($PROBE free "$SLOT" "$FRONT" 2 3 -2 -3 1 -1)
[ -n "$BX" ] && [ "$BX" != none ] || fail "no free cell for the bench"
place_at "$BX" "$BY" 27 || fail "the bench is not at $BX,$BY"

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

# Place the chest on the other side.
press "$($PROBE slot "$SLOT" 40)"
read -r KX KY _ < <($PROBE free "$SLOT" "$FRONT" -2 -3 2 3 -1 1)
[ -n "$KX" ] && [ "$KX" != none ] || fail "no free cell for the chest"
place_at "$KX" "$KY" 40 || fail "the chest is not at $KX,$KY"

# The right button opens the chest; a click on the pickaxe's hotbar slot in its panel puts
# the pickaxe in and the panel's close button shuts it. The chest panel at 1280 x 720
# (scale 1): hotbar slot k at (374 + 60k, 502), chest slot 0 at (480, 208).
stored() { [ "$(count 101)" -eq 0 ] && [ "$($PROBE chest "$SLOT" "$KX" "$KY" 0)" = "101 1" ]; }
PICK=$($PROBE slot "$SLOT" 101)
for _ in 1 2 3; do
  aim_at "$KX" "$KY"
  xdotool click --window "$WINDOW_ID" 3
  shot chest
  click_at $((374 + 60 * (PICK - 1) + 26)) 528
  shot chest_stored
  save_closed
  stored && break
done
stored || fail "the pickaxe is not in the chest: the bag has $(count 101), the chest holds $($PROBE chest "$SLOT" "$KX" "$KY" 0)"

# Opened again, a click on chest slot 0 takes the pickaxe back and E shuts the panel.
taken() { [ "$(count 101)" -eq 1 ] && [ "$($PROBE chest "$SLOT" "$KX" "$KY" 0)" = "0 0" ]; }
for _ in 1 2 3; do
  aim_at "$KX" "$KY"
  xdotool click --window "$WINDOW_ID" 3
  sleep 0.25 # a few frames: the chest opens in the frame after the click
  click_at 508 236
  press e
  save_closed
  taken && break
done
taken || fail "the pickaxe did not come back: the bag has $(count 101), the chest holds $($PROBE chest "$SLOT" "$KX" "$KY" 0)"

close_game_and_wait 10
# The game's own tool reads the slot written on closing: a survival world with the changes.
"$MAP_TOOL" --save "$SLOT" --info >"$E2E_TMP/info.txt" || fail "the map tool cannot read the slot"
grep -q '^mode: survival$' "$E2E_TMP/info.txt" || fail "$(cat "$E2E_TMP/info.txt")"
[ "$($PROBE cell "$SLOT" "$FRONT" "$BX" "$BY")" -eq 27 ] && [ "$($PROBE cell "$SLOT" "$FRONT" "$KX" "$KY")" -eq 40 ] ||
  fail "the bench or the chest is missing from the saved world"
[ "$(count 101)" -eq 1 ] || fail "the saved bag has no pickaxe"
echo "PASS"
