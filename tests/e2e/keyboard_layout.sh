#!/usr/bin/env bash
# Letter keys on a non-Latin keyboard layout: with the X server switched to Russian, the
# keys in the places of D, A, C and H report Cyrillic letters, and the game still walks,
# opens the crafting screen and the help page by the keys' positions.
GAME=$1 MAP_TOOL=$2 XCLOSE=$3
source "$(dirname "$0")/helpers/lib.sh"
SLOT="$XDG_DATA_HOME/Quarrion/saves/world_slot_0.bin"

command -v setxkbmap >/dev/null || fail "setxkbmap is missing (x11-xkb-utils)"
# The display is shared with the other input tests (they take turns by a lock): whatever
# happens here, it gets its US layout back.
restore_layout() { setxkbmap us 2>/dev/null || true; cleanup; }
trap restore_layout EXIT

press() { xdotool key --window "$WINDOW_ID" "$@"; sleep 0.1; }
hold() { xdotool keydown --window "$WINDOW_ID" "$1"; sleep "$2"; xdotool keyup --window "$WINDOW_ID" "$1"; sleep 0.3; }
save() { save_and_wait "$SLOT"; } # F5 until the slot file is rewritten
x_position() { "$MAP_TOOL" --save "$SLOT" --info | sed -n 's/^position: \([-0-9.]*\),.*/\1/p'; }
# pixel X Y: the window's colour there as "R G B" (0..255).
pixel() {
  screenshot "$E2E_TMP/shot.png"
  convert "$E2E_TMP/shot.png" -crop "1x1+$1+$2" -depth 8 txt:- | sed -n 's/.*(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1 \2 \3/p' | head -n 1
}
mean_grey() { # the whole window's mean brightness, 0..1
  screenshot "$E2E_TMP/shot.png"
  convert "$E2E_TMP/shot.png" -colorspace Gray -format "%[fx:mean]" info:
}

start_game
sleep 1
xdotool mousemove --window "$WINDOW_ID" 640 299 click --window "$WINDOW_ID" 1 # Survival Mode
sleep 0.5
xdotool mousemove --window "$WINDOW_ID" 884 193 click --window "$WINDOW_ID" 1 # Create, slot 1
sleep 0.5
xdotool mousemove --window "$WINDOW_ID" 529 534 click --window "$WINDOW_ID" 1 # Create & Play
save
sleep 1.5 # land on the ground
xdotool mousemove --window "$WINDOW_ID" 640 200 # over the sky, off every panel

setxkbmap ru || fail "cannot switch the X keyboard layout to Russian"
setxkbmap -query | grep -q '^layout: *ru' || fail "the layout did not switch"

# D's place types в, A's types ф: walk right, then left.
save
start_x=$(x_position)
hold Cyrillic_ve 1.0
save
right_x=$(x_position)
awk -v a="$start_x" -v b="$right_x" 'BEGIN { exit !(b > a + 2) }' || fail "the key in D's place did not walk right ($start_x -> $right_x)"
hold Cyrillic_ef 1.0
save
left_x=$(x_position)
awk -v a="$right_x" -v b="$left_x" 'BEGIN { exit !(b < a - 2) }' || fail "the key in A's place did not walk left ($right_x -> $left_x)"

# C's place types с: the crafting screen opens (its gold outline, 2 px outside the panel
# at (220, 80) in a 1280 x 720 window), and Escape closes it.
press Cyrillic_es
sleep 0.3
read -r r g b < <(pixel 640 78)
[ "$r" -gt 180 ] && [ "$g" -gt 140 ] && [ "$b" -lt 110 ] || fail "no crafting screen after the key in C's place (pixel $r $g $b)"
press Escape
sleep 0.3

# H's place types р: the help page covers the window with its dark veil and page.
before=$(mean_grey)
press Cyrillic_er
sleep 0.4
after=$(mean_grey)
awk -v a="$before" -v b="$after" 'BEGIN { exit !(b < 0.2 && b < a - 0.1) }' || fail "no help page after the key in H's place (brightness $before -> $after)"

setxkbmap us
close_game_and_wait 10
echo "PASS"
