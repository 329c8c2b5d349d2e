#!/usr/bin/env bash
# quarrion-sound writes each effect, the thunder, the fanfare and the music as 22050 Hz mono
# 16-bit WAV files of the right length, and refuses a bad id, track or option with the usage
# and status 2 without writing a file; a failed write says why, exits 1 and leaves nothing.
GAME=$1 MAP_TOOL=$2 XCLOSE=$3
source "$(dirname "$0")/helpers/lib.sh"
TOOL="$QUARRION_BINARY_DIR/tools/quarrion-sound"
[ -x "$TOOL" ] || fail "no tool at $TOOL"
cd "$E2E_TMP"

# expect_wav FILE SAMPLES: a 44-byte header with the right fields, then SAMPLES samples.
expect_wav() {
  local size header
  size=$(stat -c %s "$1")
  [ "$size" -eq $(( 44 + 2 * $2 )) ] || fail "$1 is $size bytes, not $(( 44 + 2 * $2 ))"
  header=$(od -An -tx1 -N44 "$1" | tr -d ' \n')
  # "RIFF" .... "WAVEfmt " 16 PCM mono 22050 44100 align 2, 16 bits, "data"
  [ "${header:0:8}" = 52494646 ] && [ "${header:16:56}" = 57415645666d742010000000010001002256000044ac000002001000 ] &&
    [ "${header:72:8}" = 64617461 ] || fail "$1 has a wrong header: $header"
}

"$TOOL" --effect 0 --out click.wav && expect_wav click.wav 771
"$TOOL" --effect 17 --out cow.wav && expect_wav cow.wav 17199
"$TOOL" --thunder --out thunder.wav && expect_wav thunder.wav 52920
"$TOOL" --fanfare --out fanfare.wav && expect_wav fanfare.wav 7718
"$TOOL" --music 7 --seconds 2 --out under.wav && expect_wav under.wav 44100

bad=("--effect 19" "--effect -1" "--effect x" "--music 0" "--music 8" "--music 3 --seconds 0" "--music 3 --seconds 1e-9"
     "--music 3" "--seconds 2 --effect 1" "--thunder --seconds 2" "--effect 1 --thunder" "--loud --out")
for args in "${bad[@]}"; do
  rm -f bad.wav
  status=0
  # shellcheck disable=SC2086 # the cases are word lists on purpose
  "$TOOL" $args --out bad.wav >out.txt 2>err.txt || status=$?
  [ "$status" -eq 2 ] || fail "'$args' exited with $status, not 2"
  [ ! -e bad.wav ] || fail "'$args' wrote a file"
  grep -q "^usage: quarrion-sound" err.txt || fail "'$args' printed no usage"
done
# A write that fails says why and exits 1, leaving no partial file and the path's device alone:
# a private node of the full device (1, 7), so a faulty writer could never replace /dev/full.
if mknod full c 1 7 2>/dev/null && ! (printf x > full) 2>/dev/null; then
  status=0
  "$TOOL" --thunder --out full 2>err.txt || status=$?
  [ "$status" -eq 1 ] && grep -q "No space left on device" err.txt || fail "a full disk was not reported ($status)"
  [ -c full ] || fail "the full device is no device any more"
  rm -f full
fi
# A disk that fills up part-way (a file-size limit of 10 KB; the thunder is 100 KB): no part of
# the file is left, under its name or any other.
mkdir -p small && status=0
(trap '' XFSZ; ulimit -f 20; exec "$TOOL" --thunder --out small/t.wav) 2>err.txt || status=$?
[ "$status" -eq 1 ] && grep -q "File too large" err.txt || fail "a cut-off write was not reported ($status)"
[ -z "$(ls -A small)" ] || fail "a cut-off write left $(ls small)"
echo "PASS"
