#!/usr/bin/env bash
# Speech as a player hears it: the window program on a display of its own, talking to a private
# speech-dispatcher whose output module appends each spoken text to a file instead of playing it.
#
#   run_speech_e2e.sh spoken|off|killed|unreachable|help|failure|voice|remember|malformed
#                     FIELDMENU REPLAY SCREEN_COMPARE HELP_PICTURE FONT LYING_SPEECH_SERVER
#
# spoken:      with --speech=full, 21 keys through both lists (uses, a cast, refusals, the greyed
#              spell) and F3 and F4 among them are spoken exactly as the replay's --narration
#              transcript of the same keys; F3 says the last one again, F2 says "Speech off" and
#              then nothing, F2 "Speech on".
# off:         without --speech the same keys, F1 and F3 send nothing to the server.
# killed:      the server killed mid-run: one line on standard error, the menu goes on.
# unreachable: no server at the address: one line on standard error, the menu goes on.
# help:        F1 shows the help over the picture and says it; the next key closes it and reaches
#              no menu; the key after that does.
# failure:     a failure (no font) says its report line, as printed, before the program ends.
# malformed:   a server answering "\r\n" or "2\r\n", which libspeechd takes for a reason to end
#              the process: one line on standard error, nothing on standard output, the menu goes
#              on, and F2 twice (asking for the server again) costs no more than another line.
# voice:       --speech-rate and --speech-voice reach the server (its log and the synthesiser's
#              rate and voice show them); a voice it lacks is one line on standard error, and the
#              default rate is the server's own.
# remember:    F2's choice holds over a restart, on and then off; --speech=off on the command line
#              holds for its run only and leaves what was kept.
# Each but failure ends the program with "+" and wants status 0. Exits 0 on success, 1 on a failure, 77 when a
# tool it needs is missing.
set -uo pipefail

scenario=$1 fieldmenu=$2 replay=$3 screen_compare=$4 help_picture=$5 font=$6 lying_server=$7
e2e_label="e2e speech" e2e_grab=xwd
source "$(dirname "$0")/e2e_lib.sh"
source "$(dirname "$0")/narration_lib.sh"
require_tools "scripts/install-deps test" Xvfb xdotool xwd convert speech-dispatcher timeout
make_work fieldmenu-e2e-speech "$font"

# Main menu, then the item list: Revive used up and refused, a Pearl used and one kept at full MP;
# then the magic list: HealA cast, FireA refused, an empty slot cast; then SP chosen.
readonly tour="52552556+ 252525845+ 225"
# The same with the window's F3 (R in a tour) and F4 (W): the whole screen read at the start, in
# each list and after SP, a repeat in a list and after leaving it.
readonly spoken_tour="W52W552556R+R 252525W845+ 225W"
speechd_pid=""

on_cleanup() {
  [ -n "$speechd_pid" ] && kill "$speechd_pid" 2>/dev/null
}

# A speech-dispatcher of the test's own: its socket in the work folder, no sound device (libao
# falls back to its null output), every text appended to $work/said.txt and the rate and voice it
# was said with to $work/voice.txt; its log, at the level given (1 by default), in $work/logs.
start_speechd() {
  local log_level=${1:-1}
  mkdir -p "$work/speechd/modules" "$work/run" "$work/logs"
  cat >"$work/speechd/speechd.conf" <<EOF
CommunicationMethod "unix_socket"
SocketPath "$work/run/speechd.sock"
Timeout 30
AudioOutputMethod "libao"
LogDir "$work/logs"
AddModule "log" "sd_generic" "log.conf"
DefaultModule log
EOF
  cat >"$work/speechd/modules/log.conf" <<EOF
GenericExecuteSynth "echo \'\$RATE \$VOICE\' >> $work/voice.txt; echo \'\$DATA\' >> $work/said.txt"
AddVoice "en" "MALE1" "x"
AddVoice "en" "FEMALE1" "y"
EOF
  (cd "$work" && exec speech-dispatcher -C "$work/speechd" -S "$work/run/speechd.sock" \
    -P "$work/run/pid" -s -t 30 -l "$log_level" >"$work/speechd.log" 2>&1) &
  speechd_pid=$!
  local deadline=$((SECONDS + wait_s))
  until [ -S "$work/run/speechd.sock" ]; do
    [ $SECONDS -ge $deadline ] && fail "the speech server did not start"
    sleep 0.05
  done
  export SPEECHD_ADDRESS="unix_socket:$work/run/speechd.sock"
}

# Types the keys of a tour one at a time, each once what the one before it says has been spoken,
# as the replay's transcript of the keys so far counts it: each announcement cancels the one still
# being spoken, as fast keys should, so a key typed sooner could cut its forerunner off.
speak_keys() {
  local keys=${1// /} i key
  shift
  for ((i = 0; i < ${#keys}; i++)); do
    key=$(xdotool_key "${keys:i:1}")
    expected_words prefix "${keys:0:i+1}" "$@"
    xdotool key "$key"
    expect_said_lines "$(wc -l <"$work/prefix.txt")"
  done
}

said_lines() {
  [ -f "$work/said.txt" ] && wc -l <"$work/said.txt" || echo 0
}

# Waits until the server has spoken at least `count` lines.
expect_said_lines() {
  local count=$1 deadline=$((SECONDS + wait_s))
  while [ "$(said_lines)" -lt "$count" ]; do
    [ $SECONDS -ge $deadline ] && fail "$(said_lines) lines were spoken, not $count"
    sleep 0.05
  done
}

# The lines on standard error so far, whole ones only (a line's text and its end may come apart).
told_lines() {
  wc -l <"$work/stderr.log"
}

# Waits until standard error holds a whole line, which must be the only one and match `pattern`.
# Whether more follow is for the scenario's end to say (expect_told_lines), once none can.
expect_one_complaint() {
  local pattern=$1 deadline=$((SECONDS + wait_s))
  until [ "$(told_lines)" -ge 1 ]; do
    [ $SECONDS -ge $deadline ] && fail "no complaint on standard error"
    sleep 0.05
  done
  [ "$(told_lines)" -eq 1 ] && grep -q "$pattern" "$work/stderr.log" ||
    fail "standard error was not one line matching '$pattern'"
}

# After the program's end: standard error holds `count` lines, none cut short.
expect_told_lines() {
  local count=$1
  [ "$(told_lines)" -eq "$count" ] && [ -z "$(tail -c 1 "$work/stderr.log")" ] ||
    fail "standard error held $(told_lines) lines, not $count: $(cat -v "$work/stderr.log")"
}

run_spoken() {
  start_speechd
  expected_words tour "$spoken_tour" --speech=full
  [ "$(wc -l <"$work/tour.txt")" -ge 26 ] || fail "the tour says too little"
  start_program --speech=full
  expect_said_lines 1
  speak_keys "$spoken_tour" --speech=full
  sleep 0.3
  diff "$work/tour.txt" "$work/said.txt" >"$work/diff.log" || fail "spoken differs from the transcript"
  expect_screen tour
  local last
  last=$(tail -n 1 "$work/tour.txt")
  xdotool key F3
  expect_said_lines $(($(wc -l <"$work/tour.txt") + 1))
  xdotool key F2
  sleep 0.3
  xdotool key 2
  sleep 0.5
  xdotool key F2
  expect_said_lines $(($(wc -l <"$work/tour.txt") + 3))
  sleep 0.3
  printf '%s\n' "$last" "Speech off" "Speech on" >"$work/after.txt"
  tail -n +"$(($(wc -l <"$work/tour.txt") + 1))" "$work/said.txt" | diff "$work/after.txt" - \
    >"$work/diff.log" || fail "F3 and F2 were not spoken as expected"
  [ -s "$work/stderr.log" ] && fail "the program wrote to standard error"
  xdotool key 8  # back to Items from the "2" typed while speech was off
  quit_with_status_0
}

run_off() {
  start_speechd
  expected_words tour "$tour"
  start_program
  type_keys "$tour"
  xdotool key F3 F1 Escape
  expect_screen tour
  sleep 0.5
  [ "$(said_lines)" -eq 0 ] || fail "the server was sent $(said_lines) lines with speech off"
  quit_with_status_0
}

run_killed() {
  start_speechd
  expected_picture after "252"
  start_program --speech
  # Each announcement cancels the one still being spoken: the next key waits for the first.
  expect_said_lines 1
  type_keys "2"
  expect_said_lines 2
  kill -KILL "$speechd_pid"
  wait "$speechd_pid" 2>/dev/null
  speechd_pid=""
  type_keys "52"
  expect_screen after
  expect_one_complaint "^fieldmenu: speech: the speech server went away"
  xdotool key plus
  quit_with_status_0
  expect_told_lines 1
}

run_unreachable() {
  export SPEECHD_ADDRESS="unix_socket:$work/no-server.sock"
  expected_picture after "25"
  start_program --speech
  type_keys "25"
  expect_screen after
  expect_one_complaint "^fieldmenu: speech: cannot reach the speech server"
  xdotool key plus
  quit_with_status_0
  expect_told_lines 1
}

run_malformed() {
  local reply
  expected_picture after "25"
  for reply in '\r\n' '2\r\n'; do
    rm -f "$work/lying.sock"
    "$lying_server" "$work/lying.sock" "$reply" 2>>"$work/lying.log" &
    speechd_pid=$!
    until [ -S "$work/lying.sock" ]; do sleep 0.05; done
    export SPEECHD_ADDRESS="unix_socket:$work/lying.sock"
    start_program --speech
    type_keys "25"
    expect_screen after
    expect_one_complaint "^fieldmenu: speech: "
    xdotool key F2 F2  # speech off, then on: the server asked again
    type_keys "2"
    kill -0 "$program_pid" 2>/dev/null || fail "a second try at the lying server ($reply) ended it"
    xdotool key plus  # out of the item list
    quit_with_status_0
    expect_told_lines 2  # the second try's, and no more
    kill "$speechd_pid"
    wait "$speechd_pid" 2>/dev/null
    speechd_pid=""
  done
}

run_help() {
  start_speechd
  expected_picture start ""
  expected_picture moved "2"
  "$help_picture" "$work/help.png" "" window >"$work/help-words.txt" || fail "help-picture failed"
  start_program --speech
  expect_said_lines 1
  xdotool key F1
  expect_screen help
  expect_said_lines 2
  tail -n 1 "$work/said.txt" | diff "$work/help-words.txt" - >"$work/diff.log" ||
    fail "the help was not spoken as shown"
  xdotool key 2  # closes the help, and no more
  expect_screen start
  sleep 0.3
  [ "$(said_lines)" -eq 2 ] || fail "the key that closed the help reached the menu"
  xdotool key 2
  expect_screen moved
  xdotool key 8
  quit_with_status_0
}

run_failure() {
  start_speechd
  rm "$work/scr13.fnt"
  # As a launcher starts it: the report also waits in a message box, which Return dismisses.
  (cd "$work" && exec "$fieldmenu" --speech </dev/null >"$work/stdout.log" 2>"$work/stderr.log") &
  program_pid=$!
  expect_said_lines 1
  local report
  report=$(tr -d '\r' <"$work/stdout.log" | grep -m1 ' in module KELVAR ') || fail "no report printed"
  [ "$(cat "$work/said.txt")" = "$report" ] || fail "the report was not spoken as printed"
  local box
  box=$(find_window "fieldmenu error") || fail "no message box appeared"
  xdotool windowfocus --sync "$box" && xdotool key Return
  expect_end_status 1
}

run_voice() {
  start_speechd 5
  start_program --speech --speech-rate=-40 --speech-voice y
  expect_said_lines 1
  grep -q "SET SELF RATE -40" "$work/logs/speech-dispatcher.log" ||
    fail "the server's log does not show the rate"
  [ "$(tail -n 1 "$work/voice.txt")" = "-40.00 y" ] ||
    fail "spoken at '$(tail -n 1 "$work/voice.txt")', not rate -40 in voice y"
  [ -s "$work/stderr.log" ] && fail "the program wrote to standard error"
  quit_with_status_0
  # Unset, the rate is the server's own; a voice the server lacks is said once and left.
  : >"$work/stderr.log"
  sleep 0.5  # the goodbye arrives
  local spoken
  spoken=$(said_lines)
  start_program --speech --speech-voice nobody
  expect_said_lines $((spoken + 1))
  grep -c "SET SELF RATE" "$work/logs/speech-dispatcher.log" | grep -qx 1 ||
    fail "a rate was set though none was asked for"
  local said_with
  said_with=$(sed -n "$((spoken + 1))p" "$work/voice.txt")
  [ "$said_with" = "0.00 no_voice" ] ||
    fail "spoken at '$said_with', not the server's own rate and voice"
  expect_one_complaint '^fieldmenu: speech: the speech server has no voice "nobody"'
  quit_with_status_0
  expect_told_lines 1
}

# Starts the program with the arguments and checks, a moment later, that the main menu was spoken
# (yes) or not (no) since the start; what the run before said as it ended has arrived by then.
expect_speaking_at_start() {
  local wanted=$1 before
  shift
  sleep 0.5
  before=$(said_lines)
  start_program "$@"
  sleep 1
  if tail -n +"$((before + 1))" "$work/said.txt" 2>/dev/null | grep -qx "Main menu, Items"; then
    [ "$wanted" = yes ] || fail "spoken at the start with '$*'"
  else
    [ "$wanted" = no ] || fail "nothing spoken at the start with '$*'"
  fi
}

run_remember() {
  start_speechd
  expect_speaking_at_start no
  xdotool key F2
  expect_said_lines 1
  quit_with_status_0
  expect_speaking_at_start yes
  grep -q "^speech = yes$" "$work/state/fieldmenu/window" || fail "the state file has no speech"
  xdotool key F2
  quit_with_status_0
  expect_speaking_at_start no
  local spoken
  spoken=$(said_lines)
  xdotool key F2
  expect_said_lines "$((spoken + 1))"
  quit_with_status_0
  sleep 0.5
  [ "$(tail -n 1 "$work/said.txt")" = "Quit, goodbye" ] || fail "no goodbye before the end"
  # On was kept; the command line's off holds for its run and leaves that.
  expect_speaking_at_start no --speech=off
  quit_with_status_0
  grep -q "^speech = yes$" "$work/state/fieldmenu/window" ||
    fail "the command line's choice replaced F2's"
}

start_xvfb 640x480
run_scenario
