# lib.sh — shared steps of the end-to-end tests: a fresh data folder, starting the real
# game on the test display, finding its window, screenshots, closing it like a user.
# Sourced by the tests; expects GAME, MAP_TOOL and XCLOSE to be set.
set -euo pipefail

fail() { echo "FAIL: $*" >&2; exit 1; }

[ -n "${DISPLAY:-}" ] || fail "no X display (run under tests/run_all.sh or xvfb-run)"
E2E_TMP=$(mktemp -d)
export XDG_DATA_HOME="$E2E_TMP/data"
unset APPDATA
export SDL_AUDIODRIVER=dummy
# With no settings file the game speaks the locale's language; the scripts expect the default.
unset LC_ALL LC_MESSAGES
export LANG=C.UTF-8
GAME_PID=""
cleanup() {
  if [ -n "$GAME_PID" ] && kill -0 "$GAME_PID" 2>/dev/null; then kill -9 "$GAME_PID" 2>/dev/null || true; fi
  rm -rf "$E2E_TMP"
}
trap cleanup EXIT

# start_game: launches the game in the background; sets GAME_PID and WINDOW_ID.
start_game() {
  "$GAME" >"$E2E_TMP/game.log" 2>&1 &
  GAME_PID=$!
  WINDOW_ID=""
  for _ in $(seq 1 200); do
    WINDOW_ID=$(xdotool search --all --pid "$GAME_PID" --name "^Quarrion v" 2>/dev/null | head -n 1 || true)
    [ -n "$WINDOW_ID" ] && break
    kill -0 "$GAME_PID" 2>/dev/null || { cat "$E2E_TMP/game.log" >&2; fail "the game exited during start-up"; }
    sleep 0.05
  done
  [ -n "$WINDOW_ID" ] || fail "no game window appeared"
}

# screenshot FILE: the window's contents as a PNG. A picture of one flat colour (a grab taken
# before the window was drawn, a black frame) is never kept: it is taken again, and after
# ten tries the test fails.
screenshot() {
  for _ in $(seq 1 10); do
    import -window "$WINDOW_ID" "$1"
    [ "$(identify -format '%[fx:standard_deviation>0.01]' "$1")" = 1 ] && return 0
    sleep 0.3
  done
  rm -f "$1"
  fail "every picture of the window for $1 was blank"
}

# close_game_and_wait SECONDS: asks the window to close; expects exit status 0 in time.
close_game_and_wait() {
  "$XCLOSE" "$WINDOW_ID"
  local limit=$(( $1 * 20 ))
  for _ in $(seq 1 "$limit"); do
    if ! kill -0 "$GAME_PID" 2>/dev/null; then
      local status=0
      wait "$GAME_PID" || status=$?
      GAME_PID=""
      [ "$status" -eq 0 ] || { cat "$E2E_TMP/game.log" >&2; fail "the game exited with status $status"; }
      return 0
    fi
    sleep 0.05
  done
  fail "the game did not exit within $1 s of the close request"
}

# fend_off_mobs SECONDS: a new world greets the player with hopping slimes. The pointer rests
# on the middle of the player's body (where the view, leaning toward the pointer, settles
# on the player) and the left button is held: a mob that comes within a fist's reach of the
# body is punched back, five punches felling a slime.
fend_off_mobs() {
  xdotool mousemove --window "$WINDOW_ID" 640 371
  xdotool mousedown --window "$WINDOW_ID" 1
  sleep "$1"
  xdotool mouseup --window "$WINDOW_ID" 1
}

# save_and_wait SLOT_FILE [COMMAND...]: F5 (pressed again if a busy frame loop has not seen
# it yet) until the slot file is rewritten; COMMAND, when given, runs before every press.
save_and_wait() {
  local slot=$1 before
  shift
  before=$(stat -c %y "$slot" 2>/dev/null || echo none)
  for _ in 1 2 3 4; do
    "$@"
    xdotool key --window "$WINDOW_ID" F5
    for _ in $(seq 1 60); do
      [ -f "$slot" ] && [ "$(stat -c %y "$slot")" != "$before" ] && return 0
      sleep 0.05
    done
  done
  fail "F5 did not save the slot"
}

# create_survival_world: from the main menu at 1280 x 720, "Survival Mode", then "Create" on
# slot 1 of the worlds list, then "Create" in the dialog.
create_survival_world() {
  local at
  for at in "640 299" "884 193" "529 534"; do
    # shellcheck disable=SC2086
    xdotool mousemove --window "$WINDOW_ID" $at click --window "$WINDOW_ID" 1
    sleep 0.5
  done
}

# fend_off_until_quiet SLOT_FILE PROBE...: fends off in rounds of 5 s until two rounds in a row
# cost no health (read from the saved slot), at most about 90 s: the slimes near the spawn
# are dead or gone and the walk can begin.
fend_off_until_quiet() {
  local slot=$1 quiet=0 before after
  shift
  save_and_wait "$slot"
  before=$("$@" health "$slot")
  for _ in $(seq 1 18); do
    fend_off_mobs 5
    save_and_wait "$slot"
    after=$("$@" health "$slot")
    if [ "$after" -ge "$before" ]; then quiet=$((quiet + 1)); else quiet=0; fi
    before=$after
    [ "$quiet" -ge 2 ] && return 0
  done
  return 0
}
