#!/usr/bin/env bash
# A new survival world with real input in the real window: the player stands still until
# one of the slimes that greet a new world has hurt them, then fights back with bare fists
# until one is felled and its gel is in the bag. The saved health and the loot are read
# back through the game's own loader.
GAME=$1 MAP_TOOL=$2 XCLOSE=$3
source "$(dirname "$0")/helpers/lib.sh"
PROBE="python3 -S $(dirname "$0")/helpers/world_probe.py"
CHECK="$QUARRION_BINARY_DIR/tests/quarrion-slot-check"
DATA="$XDG_DATA_HOME/Quarrion"
SLOT="$DATA/saves/world_slot_0.bin"
[ -x "$CHECK" ] || fail "no slot checker at $CHECK"

save() { save_and_wait "$SLOT"; }
shot() {
  screenshot "$E2E_TMP/$1.png"
  [ -s "$E2E_TMP/$1.png" ] || fail "no screenshot $1"
  if [ -n "${QUARRION_SCREENSHOT_DIR:-}" ]; then cp "$E2E_TMP/$1.png" "$QUARRION_SCREENSHOT_DIR/e2e_mobs_$1.png"; fi
}

start_game
sleep 1
create_survival_world
save
[ "$($PROBE health "$SLOT")" -eq 100 ] || fail "a new world should start at full health"

# Standing still (the pointer on the player, no button held) until a slime has hurt us.
xdotool mousemove --window "$WINDOW_ID" 640 371
hurt=0
for _ in $(seq 1 40); do
  sleep 1
  save
  if [ "$($PROBE health "$SLOT")" -lt 100 ]; then hurt=1; break; fi
done
[ "$hurt" -eq 1 ] || fail "no mob hurt the player in 40 s"
shot hurt

# Fists up: every slime that comes near is punched back; five blows fell one, its gel
# drops at the player's feet and the pickup takes it.
felled=0
for _ in $(seq 1 30); do
  fend_off_mobs 2
  save
  if [ "$($PROBE count "$SLOT" 118)" -ge 1 ]; then felled=1; break; fi
done
[ "$felled" -eq 1 ] || fail "no slime was felled in 60 s of fighting"
shot felled

# The game's own loader reads the same slot.
read -r _ health < <("$CHECK" "$DATA" 0 118 | grep '^health')
gel=$("$CHECK" "$DATA" 0 118 | awk '/^item 118/ {print $3}')
awk -v h="$health" -v p="$($PROBE health "$SLOT")" 'BEGIN { exit !(h > 0 && int(h) == p) }' ||
  fail "saved health $health: alive and as the file says expected"
[ "$gel" -ge 1 ] || fail "no Slime Gel in the loaded bag"

close_game_and_wait 10
echo PASS
