#!/usr/bin/env bash
# The X server lost, or refusing requests, while the window program starts: every step ends with
# the program's own report line and status 1, never Xlib's text or a crash.
#
#   run_display_fault_e2e.sh SCENARIO FIELDMENU FONT
#
# lost-at-each-step: the program run under gdb, stopped at one start-up step after another (the
#                    connection's opening, the window, the renderer, the texture, showing it, the
#                    input's start, the controllers, the first present); the server is killed
#                    there and the program continued. Before the connection is made that is a
#                    display that cannot be had ("Illegal function call"), after it the
#                    connection's loss ("Device I/O error").
# refused:           the address space limited, so that the server refuses the window's requests
#                    (BadValue) or the GL driver fails inside (seen to corrupt its heap): the
#                    report of a display refused, "Illegal function call", or, where the driver
#                    gets by after all, a normal run.
# Exits 0 on success, 1 on a failure, 77 when a tool it needs is missing.
set -uo pipefail

scenario=$1 fieldmenu=$2 font=$3
e2e_label="e2e display fault"
source "$(dirname "$0")/e2e_lib.sh"
require_tools scripts/install-deps Xvfb xdpyinfo gdb timeout
make_work fieldmenu-display-fault-e2e "$font"

readonly lost_report=$'\r\nDevice I/O error in module KELVAR   at address 0E2F:0142\r\n'
readonly no_display_report=$'\r\nIllegal function call in module KELVAR   at address 0E2F:0105\r\n'
readonly refused_report=$'\r\nIllegal function call in module KELVAR   at address 0E2F:0150\r\n'

stop_xvfb() {
  kill -KILL "$xvfb_pid" 2>/dev/null
  wait "$xvfb_pid" 2>/dev/null
  xvfb_pid=""
}

# Runs the program under gdb to the first call of FUNCTION, kills the server there and lets the
# program go on; fails unless it ends with status 1 and exactly the REPORT on standard output.
# On a busy machine gdb itself now and then loses the program it stops ("Couldn't get registers:
# No such process"); and the killed server's display number is free for the next server any other
# test starts, which the program, going on, may reach instead of none. Neither says anything of
# the program, so such a run is made once more.
kill_at() {
  local function=$1 report=$2 log="$work/gdb-$1.log"
  run_under_gdb "$function"
  if grep -q "Couldn't get registers" "$log"; then
    echo "$e2e_label $scenario: gdb lost the program at $function; once more"
    run_under_gdb "$function"
  elif display_taken_over; then
    echo "$e2e_label $scenario: another server took $DISPLAY after $function; once more"
    run_under_gdb "$function"
  fi
  check_killed_at "$function" "$report"
}

# Whether a live server other than the one killed now holds the display's lock.
display_taken_over() {
  local holder
  holder=$(tr -d ' \n' 2>/dev/null <"/tmp/.X${DISPLAY#:}-lock") || return 1
  [ -n "$holder" ] && [ "$holder" != "$killed_xvfb_pid" ] && kill -0 "$holder" 2>/dev/null
}

run_under_gdb() {
  local function=$1 log="$work/gdb-$1.log"
  start_xvfb
  killed_xvfb_pid=$xvfb_pid
  (cd "$work" && timeout 60 gdb -q -batch -nx -ex 'set pagination off' \
    -ex 'set breakpoint pending on' -ex "break $function" \
    -ex "run </dev/null >'$work/stdout.log' 2>'$work/stderr.log'" \
    -ex "shell kill -KILL $xvfb_pid" -ex 'delete' -ex 'continue' -ex 'print $_exitcode' \
    --args "$fieldmenu" >"$log" 2>&1)
  wait "$xvfb_pid" 2>/dev/null
  xvfb_pid=""
}

check_killed_at() {
  local function=$1 report=$2 log="$work/gdb-$1.log" code
  grep -Eq "(^|hit )Breakpoint 1, " "$log" || fail "the program never reached $function"
  grep -q "received signal" "$log" && fail "a crash after the server's loss at $function"
  code=$(sed -n 's/^\$1 = //p' "$log")
  [ "$code" = 1 ] || fail "at $function the program ended with '$code', not status 1"
  [ "$(cat "$work/stdout.log"; echo .)" = "$report." ] ||
    fail "at $function standard output was not the report line: $(cat -v "$work/stdout.log")"
  echo "$e2e_label $scenario: server killed at $function: $(tr -d '\r\n' <"$work/stdout.log")"
}

run_lost_at_each_step() {
  kill_at XOpenDisplay "$no_display_report"
  local step
  for step in SDL_CreateWindow SDL_CreateRenderer SDL_CreateTexture SDL_ShowWindow \
    SDL_StartTextInput SDL_GetWindowWMInfo SDL_InitSubSystem SDL_RenderPresent; do
    kill_at "$step" "$lost_report"
  done
}

# At 80 MB this machine's server refuses a request (BadValue) every time (at 100 MB it did not: on
# two busy cores 7 of 180 runs got by); at 300 MB and 1 GB its GL driver mostly breaks down inside,
# but may get by (how much address space it takes varies), and then the keys "+" end a normal run. Any other end, a crash above all, is a failure. Under heavy
# load a run in that broken-down driver was once seen to hang in the driver's own threads; a run
# that hangs is made once more, and a second hang fails.
run_limited() {
  (cd "$work" && ulimit -v "$1" && exec timeout 20 "$fieldmenu" \
    <"$work/keys" >"$work/stdout.log" 2>"$work/stderr.log")
}

run_refused() {
  local limit_kb
  start_xvfb
  printf '+' >"$work/keys"
  for limit_kb in 80000 300000 1000000; do
    run_limited "$limit_kb"
    status=$?
    if [ "$status" -eq 124 ]; then
      echo "$e2e_label $scenario: with $limit_kb KB the program hung; once more"
      run_limited "$limit_kb"
      status=$?
    fi
    if [ "$status" -eq 0 ] && [ "$limit_kb" -gt 80000 ] && [ ! -s "$work/stdout.log" ]; then
      echo "$e2e_label $scenario: with $limit_kb KB the window opened after all"
      continue
    fi
    [ "$status" -eq 1 ] || fail "with $limit_kb KB the program ended with status $status, not 1"
    [ "$(cat "$work/stdout.log"; echo .)" = "$refused_report." ] ||
      fail "with $limit_kb KB standard output was not the report: $(cat -v "$work/stdout.log")"
  done
}

run_scenario
