#!/usr/bin/env bash
# Braille and audio cues as a player meets them: the window program on a display of its own, its
# braille through a private brltty, its cues through SDL's disk audio driver.
#
#   run_access_e2e.sh braille|cues FIELDMENU REPLAY FONT BRAILLE_DISPLAY
#
# braille: with --braille and speech off, a private brltty (its virtual driver, a 40-cell display
#          that is BRAILLE_DISPLAY) shows each announcement in full from its start, as the replay
#          words it; the display's key for the next window pans along it.
# cues:    with --audio-cues, SDL's disk audio driver hears a tone for each wrap and refusal,
#          louder on the side of the column it happened in, and silence for plain moves; without
#          the option no audio device is opened.
# Each ends the program with "+" and wants status 0. Exits 0 on success, 1 on a failure, 77 when
# a tool it needs is missing.
set -uo pipefail

scenario=$1 fieldmenu=$2 replay=$3 font=$4 braille_display=$5
e2e_label="e2e access" e2e_grab=xwd
source "$(dirname "$0")/e2e_lib.sh"
source "$(dirname "$0")/narration_lib.sh"
require_tools "scripts/install-deps test" Xvfb xdotool timeout od
make_work fieldmenu-e2e-access "$font"
brltty_pid="" display_pid=""

on_cleanup() {
  [ -n "$display_pid" ] && kill "$display_pid" 2>/dev/null
  [ -n "$brltty_pid" ] && kill "$brltty_pid" 2>/dev/null
}

# A brltty of the test's own: the virtual braille driver on a socket in the work folder, with
# braille-display as its 40-cell display (what it shows in $work/brl/seen.txt, commands through
# descriptor 4), no screen and no speech of its own, and BrlAPI on a local socket number that no
# other brltty uses.
start_brltty() {
  require_tools "scripts/install-deps test" brltty
  [ -w /var/lib/BrlAPI ] || fail "BrlAPI's socket folder /var/lib/BrlAPI cannot be written"
  local number=$((5000 + $$ % 4000))
  while [ -e "/var/lib/BrlAPI/$number" ]; do number=$((number + 1)); done
  mkdir -p "$work/brl"
  brltty -n -e -q -f /dev/null -F "$work/brl/prefs" -W "$work/brl" -U "$work/brl" \
    -P "$work/brl/pid" -b vr -d "server:$work/brl/vr.sock" -x no -s no -M 10 \
    -A "host=:$number,auth=none" >"$work/brl/brltty.log" 2>&1 &
  brltty_pid=$!
  mkfifo "$work/brl/commands"
  "$braille_display" "$work/brl/vr.sock" "$work/brl/seen.txt" <"$work/brl/commands" &
  display_pid=$!
  exec 4>"$work/brl/commands"
  local deadline=$((SECONDS + wait_s))
  until [ -S "/var/lib/BrlAPI/$number" ] && [ -s "$work/brl/seen.txt" ]; do
    [ $SECONDS -ge $deadline ] && fail "brltty did not start"
    sleep 0.05
  done
  export BRLAPI_HOST=":$number" BRLAPI_AUTH=none
}

# Waits until the braille display's last text is `wanted`.
expect_braille() {
  local wanted=$1 deadline=$((SECONDS + wait_s))
  until [ "$(tail -n 1 "$work/brl/seen.txt")" = "$wanted" ]; do
    [ $SECONDS -ge $deadline ] &&
      fail "the braille display shows '$(tail -n 1 "$work/brl/seen.txt")', not '$wanted'"
    sleep 0.05
  done
}

run_braille() {
  start_brltty
  expected_words braille "5W" --speech=full
  local opened reading
  opened=$(sed -n 2p "$work/braille.txt")
  reading=$(sed -n 3p "$work/braille.txt")
  [ ${#opened} -gt 40 ] || fail "the list's opening fits one window: '$opened'"
  start_program --braille
  expect_braille "$(sed -n 1p "$work/braille.txt")"
  xdotool key 5
  expect_braille "${opened:0:40}"
  echo fwinrt >&4
  expect_braille "${opened:40:40}"
  xdotool key F4
  expect_braille "${reading:0:40}"
  echo fwinrt >&4
  expect_braille "$(echo "${reading:40:40}" | sed 's/ *$//')"
  [ -s "$work/stderr.log" ] && fail "the program wrote to standard error"
  xdotool key plus
  quit_with_status_0
}

# The sound the cues made since byte `from` of the disk driver's file: the left and right
# channels' sums of squares.
cue_energies() {
  od -An -v -td2 -w4 -j "$1" "$work/cues.raw" | awk '{ l += $1 * $1; r += $2 * $2 } END { printf "%.0f %.0f\n", l, r }'
}

cue_bytes() {
  stat -c %s "$work/cues.raw"
}

# Types the keys, lets the driver write what they played, and checks the sound they made: none,
# left (louder on the left) or right.
expect_cue() {
  local side=$1 keys=$2 from left right
  from=$(cue_bytes)
  type_keys "$keys"
  sleep 0.5
  read -r left right < <(cue_energies "$from")
  case $side in
    none) [ "$left" = 0 ] && [ "$right" = 0 ] || fail "keys '$keys' made a sound ($left $right)" ;;
    left) awk -v l="$left" -v r="$right" 'BEGIN { exit !(r > 0 && l > 4 * r) }' ||
      fail "keys '$keys': no cue on the left ($left $right)" ;;
    right) awk -v l="$left" -v r="$right" 'BEGIN { exit !(l > 0 && r > 4 * l) }' ||
      fail "keys '$keys': no cue on the right ($left $right)" ;;
  esac
}

run_cues() {
  export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/cues.raw"
  start_program --audio-cues
  local deadline=$((SECONDS + wait_s))
  until [ -s "$work/cues.raw" ]; do
    [ $SECONDS -ge $deadline ] && fail "no audio device was opened"
    sleep 0.05
  done
  expect_cue none "52"
  expect_cue left "88"   # row 1, then round to the bottom of the left column
  expect_cue right "62"  # into the right column, then round to its top
  expect_cue right "5"   # nothing to use there: refused
  # SDL's disk driver says where it writes; nothing else may be said.
  grep -v "disk i/o audio driver\|Writing to file" "$work/stderr.log" >"$work/other-errors.log" &&
    fail "the program wrote to standard error: $(head -c 300 "$work/other-errors.log")"
  xdotool key plus
  quit_with_status_0
  rm "$work/cues.raw"
  start_program
  type_keys "588"
  sleep 0.5
  [ -e "$work/cues.raw" ] && fail "an audio device was opened without --audio-cues"
  xdotool key plus
  quit_with_status_0
}

start_xvfb 640x480
run_scenario
