#!/usr/bin/env bash
# What else reaches the idle window under Xvfb besides keys: a game controller (SDL's virtual one,
# played from a script), a stop signal, and the X server itself going away.
#
#   run_device_e2e.sh SCENARIO FIELDMENU FIELDMENU_TEST_PAD REPLAY SCREEN_COMPARE ON_TERMINAL FONT
#
# FIELDMENU_TEST_PAD is the program built with the scripted controller (FIELDMENU_TEST_PAD names
# its FIFO); the installed FIELDMENU has none.
#
# pad:                 a controller plugged in after start, its d-pad, stick and buttons, then
#                      unplugged and plugged in again; the screen must match fieldmenu-replay's
#                      picture of the same keys and the program end with status 0. The time from
#                      the first press to its picture on the screen is printed, and must stay
#                      under a second: the sleeping window has to wake for the controller itself.
# stop-signal:         SIGTERM while the menu sleeps waiting for a key: status 0.
# stop-during-slide:   SIGTERM while the paced slide-open holds a step, a controller attached:
#                      status 0 from the program's own end, before the slide's last present.
# display-stopped:     the X server stopped while the menu waits for a key, then SIGTERM: status 0
#                      within 100 ms all the same.
# display-lost:        the X server killed while the menu waits for a key: status 1 and the
#                      program's own report line.
# display-lost-prompt: the X server killed while the fatal prompt waits on a terminal: status 1
#                      and the terminal's settings as they were.
# Exits 0 on success, 1 on a failure, 77 when a tool it needs is missing.
set -uo pipefail

scenario=$1 fieldmenu=$2 fieldmenu_test_pad=$3 replay=$4 screen_compare=$5 on_terminal=$6 font=$7
e2e_label=e2e
source "$(dirname "$0")/e2e_lib.sh"
require_tools scripts/install-deps Xvfb xdotool import xdpyinfo timeout
make_work fieldmenu-device-e2e "$font"

# The pad's pipe, held open by the script so that the program never sees its end.
on_cleanup() { exec 7>&- 2>/dev/null; }

kill_xvfb() {
  kill -KILL "$xvfb_pid"
  wait "$xvfb_pid" 2>/dev/null
  xvfb_pid=""
}

# One write per change pair, so a press and its release reach the program together and no held
# direction lasts long enough to repeat.
pad() { printf '%s\n' "$@" >&7; sleep 0.1; }

# The program with the scripted controller, started with the given arguments, its FIFO open on 7.
start_with_test_pad() {
  mkfifo "$work/pad.fifo"
  export FIELDMENU_TEST_PAD="$work/pad.fifo"
  fieldmenu=$fieldmenu_test_pad start_program "$@"
  exec 7<>"$work/pad.fifo"
}

run_pad() {
  expected_picture start ""
  expected_picture after "282562"
  start_with_test_pad
  expect_screen start
  expected_picture first "2"
  pad attach
  pad "axis lefty 9000" "axis lefty 0"         # inside the dead zone: nothing
  sleep 0.5                                    # the window asleep again
  local pressed=$EPOCHREALTIME
  printf '%s\n' "axis lefty 30000" "axis lefty 0" >&7  # stick down: "2"
  while ! { grab_screen && "$screen_compare" "$work/screen.png" "$work/first.png" 2>/dev/null; }; do
    awk -v a="$pressed" -v b="$EPOCHREALTIME" 'BEGIN { exit !(b - a > 1) }' &&
      fail "the first press took over a second to reach the screen"
  done
  echo "press-to-picture: $(awk -v a="$pressed" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.0f", (b - a) * 1000 }') ms (one screen grab included)"
  pad "button dpup 1" "button dpup 0"          # "8"
  pad "button dpdown 1" "button dpdown 0"      # "2"
  pad "button x 1" "button x 0"                # a button that gives nothing
  pad detach
  pad attach                                   # plugged in again
  pad "button a 1" "button a 0"                # "5": the magic list
  pad "axis leftx 30000" "axis leftx 0"        # stick right: "6"
  pad "button dpdown 1" "button dpdown 0"      # "2"
  expect_screen after
  pad "button b 1" "button b 0"                # "+": leave the list
  pad "button back 1" "button back 0"          # "+": quit
  expect_end_status 0
}

# Nothing but the signal may wake the sleeping window, so it must wake the sleep by itself.
run_stop_signal() {
  expected_picture start ""
  start_program
  expect_screen start
  sleep 0.5
  kill -TERM "$program_pid"
  expect_end_status 0
}

# Waits until the count of presents passes `count`.
presents_beyond() {
  local count=$1 deadline=$((SECONDS + wait_s))
  until [ "$(pad_presents)" -gt "$count" ]; do
    [ $SECONDS -ge $deadline ] && fail "no present after the first $count"
  done
}

# The slide-open presents its steps one refresh apart, some 0.4 s in all, with a controller
# attached (SDL then polls its own waits every millisecond); the request must end the hold, not
# wait for the animation's end. A whole slide is counted first; the signal then goes as soon as
# the second slide has presented a step, and the program's own end must come before the slide's
# last present: the count written at that end says both (the ending watchdog's end writes none),
# whatever the machine's load does to the time the end takes.
run_stop_during_slide() {
  expected_picture start ""
  expected_picture items "5"
  start_with_test_pad --window
  e2e_grab=window expect_screen start
  printf 'attach\n' >&7
  local before slide_presents at_signal at_end signalled
  before=$(pad_presents)
  xdotool key 5
  e2e_grab=window expect_screen items
  slide_presents=$(($(pad_presents) - before))
  xdotool key plus
  e2e_grab=window expect_screen start
  before=$(pad_presents)
  printf 'presents-at-end %s\n' "$work/presents.end" >&7
  xdotool key 5
  presents_beyond "$before"
  signalled=$EPOCHREALTIME
  kill -TERM "$program_pid"
  expect_end_status 0
  [ -s "$work/presents.end" ] || fail "the program's own end never came (the ending watchdog's did)"
  read -r at_end <"$work/presents.end"
  at_signal=$((at_end - before))
  [ "$at_signal" -lt "$slide_presents" ] ||
    fail "the slide went on to its end ($at_signal of its $slide_presents presents) after SIGTERM"
  echo "$e2e_label $scenario: ended after $at_signal of the slide's $slide_presents presents, \
$(awk -v a="$signalled" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.0f", (b - a) * 1000 }') ms after SIGTERM"
}

# The idle menu takes the request at once, but closing its window then waits on the server for
# good: the ending watchdog must end the program anyway, with the status of a normal stop.
run_display_stopped() {
  expected_picture start ""
  start_program
  expect_screen start
  on_cleanup() { kill -CONT "$xvfb_pid" 2>/dev/null; exec 7>&- 2>/dev/null; }
  kill -STOP "$xvfb_pid"
  sleep 0.3
  expect_stop_within_ms 100 0
  kill -CONT "$xvfb_pid"
}

run_display_lost() {
  expected_picture start ""
  start_program
  expect_screen start
  kill_xvfb
  expect_end_status 1
  local report=$'\r\nDevice I/O error in module KELVAR   at address 0E2F:0142\r\n'
  [ "$(cat "$work/stdout.log"; echo .)" = "$report." ] ||
    fail "standard output was not the report line: $(cat -v "$work/stdout.log")"
}

# No font in its folder: the window opens, the report and its prompt follow on the terminal.
run_display_lost_prompt() {
  local result
  mkdir "$work/no-font"
  result=$(cd "$work/no-font" && timeout 30 "$on_terminal" "$work/terminal.log" "kill -KILL $xvfb_pid" -- "$fieldmenu")
  status=$?
  wait "$xvfb_pid" 2>/dev/null
  xvfb_pid=""
  grep -q "Hit any key to return to system" "$work/terminal.log" || fail "no prompt on the terminal"
  grep -q "File not found" "$work/terminal.log" || fail "no report of the missing font"
  [ "$status" -eq 1 ] || fail "the program ended with status $status, not 1"
  [ "$result" = "settings kept" ] || fail "the terminal's $result"
}

start_xvfb
run_scenario
