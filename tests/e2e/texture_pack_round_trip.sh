#!/usr/bin/env bash
# The texture-pack round trip of the README, with the real programs: export the atlas with
# quarrion-map --atlas, paint the grass and dirt tiles pink, install the picture as
# texture-packs/pink/atlas.png, name it in texture-pack.cfg, start the game, create a world
# and find the ground pink; then damage the pack, start again and find the built-in ground.
GAME=$1 MAP_TOOL=$2 XCLOSE=$3
source "$(dirname "$0")/helpers/lib.sh"

DATA="$XDG_DATA_HOME/Quarrion"
PACK="$DATA/texture-packs/pink/atlas.png"
mkdir -p "$(dirname "$PACK")"
"$MAP_TOOL" --atlas "$E2E_TMP/atlas.png" || fail "quarrion-map --atlas failed"
# Tiles 1 (grass) and 2 (dirt) are the second and third of the top row: x 16..47, y 0..15.
convert "$E2E_TMP/atlas.png" -fill '#FA14C8' -draw 'rectangle 16,0 47,15' \
  -define png:color-type=6 -depth 8 "$PACK" || fail "could not paint the pack"
echo pink > "$DATA/texture-pack.cfg"

click() { xdotool mousemove --window "$WINDOW_ID" "$1" "$2"; sleep 0.15; xdotool click 1; sleep 0.5; }
# The share of the window's pixels that are pink (lit or shaded, the hue stays).
pink_share() {
  convert "$1" -fx '(r > 0.2 && r > 2.5 * g && b > 2 * g) ? 1 : 0' -format '%[fx:mean]' info:
}
more_than() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a > b) }'; }

start_game
sleep 1
click 640 299 # Survival Mode
click 884 193 # the first slot's "Create World"
click 529 534 # "Create & Play"
sleep 3
screenshot "$E2E_TMP/pack.png"
share=$(pink_share "$E2E_TMP/pack.png")
more_than "$share" 0.05 || fail "the pack's pink ground covers only $share of the window"
close_game_and_wait 10

truncate -s 200 "$PACK" # a damaged pack: the built-in atlas again
start_game
sleep 1
click 640 299 # Survival Mode
click 817 193 # the first slot's "Play"
sleep 3
# In play, not still in the list: F5 saves the slot (its time stamp moves).
SLOT="$DATA/saves/world_slot_0.bin"
stamp() { stat -c %Y "$SLOT" 2>/dev/null || echo none; }
before=$(stamp)
sleep 1.1
xdotool key --window "$WINDOW_ID" F5
for _ in $(seq 1 50); do [ "$(stamp)" != "$before" ] && [ "$(stamp)" != none ] && break; sleep 0.1; done
[ "$(stamp)" != "$before" ] && [ "$(stamp)" != none ] || fail "the world did not start (F5 saved nothing)"
screenshot "$E2E_TMP/built_in.png"
share=$(pink_share "$E2E_TMP/built_in.png")
more_than 0.005 "$share" || fail "a damaged pack still shows pink ($share of the window)"
close_game_and_wait 10
echo "PASS"
