#!/usr/bin/env bash
# The real game plays through SDL's "disk" audio driver, which writes the mixed stream to a
# file: the stream starts silent (the menu music fades in from nothing) and carries the menu
# music three seconds later.
GAME=$1 MAP_TOOL=$2 XCLOSE=$3
source "$(dirname "$0")/helpers/lib.sh"
LEVELS="python3 -S $(dirname "$0")/helpers/stream_levels.py"

export SDL_AUDIODRIVER=disk
export SDL_DISKAUDIOFILE="$E2E_TMP/stream.raw"
start_game
# The disk driver writes at the pace of real time; wait until 4 s of sound are there.
for _ in $(seq 1 200); do
  size=$(stat -c %s "$SDL_DISKAUDIOFILE" 2>/dev/null || echo 0)
  [ "$size" -ge $(( 4 * 22050 * 2 )) ] && break
  sleep 0.1
done
close_game_and_wait 5
[ -s "$SDL_DISKAUDIOFILE" ] || fail "the disk driver wrote no stream"

read -r peak rms <<<"$($LEVELS "$SDL_DISKAUDIOFILE" 0 512)"
[ "$peak" != short ] || fail "the stream is shorter than 512 samples"
[ "$peak" -le 64 ] || fail "the first 512 samples are not silent (peak $peak)"

read -r peak rms <<<"$($LEVELS "$SDL_DISKAUDIOFILE" $(( 3 * 22050 )) 11025)"
[ "$peak" != short ] || fail "the stream is shorter than 3.5 s"
[ "$rms" -ge 300 ] || fail "no menu music after three seconds (rms $rms, peak $peak)"
[ "$peak" -lt 32767 ] || fail "the menu music clips (peak $peak)"
echo "PASS"
