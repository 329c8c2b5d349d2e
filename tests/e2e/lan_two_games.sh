#!/usr/bin/env bash
# Two real games on loopback: a world made in the game is served by `quarrion --host 1`
# with no display at all; a windowed game joins it by `--join`, receives the same world
# (its fingerprint equals the host's and that of a bare peer written from the wire format),
# walks, mines a block and chats. The host logs the chat line, and after SIGTERM its saved
# slot holds the mined cell. Then a game in the lobby finds the host by its beacon and
# joins it from the list. Runs only inside the test command's private network namespace.
GAME=$1 MAP_TOOL=$2 XCLOSE=$3
source "$(dirname "$0")/helpers/lib.sh"
[ -n "${QUARRION_IN_NETNS:-}" ] || { echo "SKIP: LAN games run only inside the private network namespace"; exit 0; }
PROBE="python3 -S $(dirname "$0")/helpers/world_probe.py"
PEER="python3 -S $(dirname "$0")/helpers/lan_peer.py"
SLOT="$XDG_DATA_HOME/Quarrion/saves/world_slot_0.bin"
PORT=25571
HOST_PID="" PEER_PID=""
stop_all() {
  for pid in $HOST_PID $PEER_PID; do kill -9 "$pid" 2>/dev/null || true; done
  cleanup
}
trap stop_all EXIT

click_at() { xdotool mousemove --window "$WINDOW_ID" "$1" "$2" click --window "$WINDOW_ID" 1; sleep 0.05; }
press() { xdotool key --window "$WINDOW_ID" "$@"; sleep 0.05; }
wait_for() { # wait_for FILE PATTERN SECONDS
  for _ in $(seq 1 $(( $3 * 10 ))); do grep -q -- "$2" "$1" 2>/dev/null && return 0; sleep 0.1; done
  echo "--- $1:" >&2; cat "$1" >&2 || true
  fail "no \"$2\" in $(basename "$1") within $3 s"
}

# 1. A world of our own in slot 1, made and saved by the game.
start_game
sleep 1
click_at 640 299 # Survival Mode
sleep 0.5
click_at 884 193 # Create on slot 1
sleep 0.5
click_at 529 534 # Create
for _ in $(seq 1 100); do [ -f "$SLOT" ] && break; sleep 0.05; done
[ -f "$SLOT" ] || fail "the new world was not saved"
close_game_and_wait 10

# 2. The headless host: no display, no window.
env -u DISPLAY "$GAME" --host 1 --port $PORT --name Hal >"$E2E_TMP/host.log" 2>&1 &
HOST_PID=$!
wait_for "$E2E_TMP/host.log" "^Hosting .* on port $PORT" 10
HOST_PRINT=$(sed -n 's/^World fingerprint //p' "$E2E_TMP/host.log")

# 3. A bare peer watches the session; the game joins by address.
$PEER watch $PORT 40 Spy >"$E2E_TMP/peer.log" 2>&1 &
PEER_PID=$!
wait_for "$E2E_TMP/peer.log" "^world " 5
grep -q "^world [0-9]* $HOST_PRINT$" "$E2E_TMP/peer.log" || fail "the bare peer's world differs from the host's"

"$GAME" --join 127.0.0.1:$PORT --name Cleo >"$E2E_TMP/game.log" 2>&1 &
GAME_PID=$!
for _ in $(seq 1 200); do
  WINDOW_ID=$(xdotool search --all --pid "$GAME_PID" --name "^Quarrion v" 2>/dev/null | head -n 1 || true)
  [ -n "$WINDOW_ID" ] && break
  sleep 0.05
done
[ -n "$WINDOW_ID" ] || fail "no client window"
wait_for "$E2E_TMP/game.log" "^LAN world received: " 10
grep -q "fingerprint $HOST_PRINT$" "$E2E_TMP/game.log" || fail "the client's grids differ from the host's"
wait_for "$E2E_TMP/host.log" "System: Cleo joined the game!" 5
sleep 1
screenshot "$E2E_TMP/joined.png"
[ -n "${QUARRION_SCREENSHOT_DIR:-}" ] && cp "$E2E_TMP/joined.png" "$QUARRION_SCREENSHOT_DIR/e2e_lan_joined.png"

# 4. Walk right for a second: the peer sees Cleo move.
wait_for "$E2E_TMP/peer.log" "^player Cleo " 5
START_X=$(grep "^player Cleo " "$E2E_TMP/peer.log" | tail -1 | cut -d' ' -f3)
xdotool keydown --window "$WINDOW_ID" d; sleep 1.2; xdotool keyup --window "$WINDOW_ID" d
sleep 0.8
read -r END_X END_Y < <(grep "^player Cleo " "$E2E_TMP/peer.log" | tail -1 | cut -d' ' -f3,4)
python3 -c "import sys; sys.exit(0 if float('$END_X') - float('$START_X') > 1.5 else 1)" ||
  fail "Cleo did not walk (x $START_X -> $END_X)"

# 5. Mine the cell under the feet: the host announces it, the peer sees it.
read -r CX CY SX SY < <(python3 -S -c "
import math
x, y = $END_X, $END_Y
cx, cy = int(math.floor(x)), int(math.floor(y)) - 1
half = 16 * 0.52056706
u = (cx + 0.5 - x) / (1280 / 720 * half + 2.5)
v = (cy + 0.5 - (y + 1.2)) / (half + 1.5)
print(cx, cy, int(round((u + 1) * 640)), int(round((1 - v) * 360)))")
xdotool mousemove --window "$WINDOW_ID" "$SX" "$SY"; sleep 1.0
for _ in 1 2 3; do
  xdotool mousedown --window "$WINDOW_ID" 1; sleep 2.5; xdotool mouseup --window "$WINDOW_ID" 1
  grep -q "^block $CX $CY 0$" "$E2E_TMP/peer.log" && break
done
grep -q "^block $CX $CY 0$" "$E2E_TMP/peer.log" || fail "mining ($CX, $CY) did not reach the host"

# 6. A chat line: the host logs it under the name Cleo joined with.
press t
xdotool type --window "$WINDOW_ID" "hello host"
press Return
wait_for "$E2E_TMP/host.log" "\[chat\] Cleo: hello host" 5
wait_for "$E2E_TMP/peer.log" "^chat Cleo: hello host" 5

# 7. The client leaves; SIGTERM makes the host save and exit 0; the slot holds the change.
close_game_and_wait 10
wait_for "$E2E_TMP/host.log" "System: Cleo left the game." 5
kill -TERM "$HOST_PID"
status=0
wait "$HOST_PID" || status=$?
HOST_PID=""
[ "$status" -eq 0 ] || { cat "$E2E_TMP/host.log" >&2; fail "the host exited with $status"; }
python3 -S -c "
import sys
sys.path.insert(0, '$(dirname "$0")/helpers')
import world_probe
save = world_probe.read_save('$SLOT')
sys.exit(0 if save['changes'].get(($CX, $CY)) == 0 else 1)" || fail "the host's slot does not hold the mined cell"

# 8. Discovery: a game in the lobby lists the host by its beacon and joins it from the list.
env -u DISPLAY "$GAME" --host 1 --port $PORT --name Hal >"$E2E_TMP/host2.log" 2>&1 &
HOST_PID=$!
wait_for "$E2E_TMP/host2.log" "^Hosting " 10
start_game
sleep 1
click_at 640 403 # LAN Multiplayer
joined=0
for _ in $(seq 1 10); do
  sleep 1
  click_at 582 197 # the Join button of the first listed host
  for _ in $(seq 1 30); do grep -q "^LAN world received: " "$E2E_TMP/game.log" && { joined=1; break; }; sleep 0.1; done
  [ $joined -eq 1 ] && break
done
[ $joined -eq 1 ] || fail "the host's beacon did not bring it into the lobby's list"
grep -q "fingerprint $HOST_PRINT$" "$E2E_TMP/game.log" || true # the world changed since (the mined cell)
close_game_and_wait 10
kill -TERM "$HOST_PID"
wait "$HOST_PID" || fail "the second host did not exit cleanly"
HOST_PID=""
echo "PASS"
