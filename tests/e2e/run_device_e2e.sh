#!/usr/bin/env bash
# What else reaches the idle window under Xvfb besides keys: a game controller (SDL's virtual one,
# played from a script), a stop signal, and the X server itself going away.
#
#   run_device_e2e.sh SCENARIO FIELDMENU REPLAY SCREEN_COMPARE ON_TERMINAL FONT
#
# pad:                 a controller plugged in after start, its d-pad, stick and buttons, then
#                      unplugged and plugged in again; the screen must match fieldmenu-replay's
#                      picture of the same keys and the program end with status 0.
# stop-signal:         SIGTERM while the menu sleeps waiting for a key: status 0.
# display-lost:        the X server killed while the menu waits for a key: status 1 and the
#                      program's own report line.
# display-lost-prompt: the X server killed while the fatal prompt waits on a terminal: status 1
#                      and the terminal's settings as they were.
# Exits 0 on success, 1 on a failure, 77 when a tool it needs is missing.
set -uo pipefail

scenario=$1 fieldmenu=$2 replay=$3 screen_compare=$4 on_terminal=$5 font=$6
readonly wait_s=10

for tool in Xvfb xdotool import xdpyinfo timeout; do
  if ! command -v "$tool" >/dev/null; then
    echo "e2e: $tool is not installed (scripts/install-deps installs it)"
    [ "${CI:-}" = true ] && exit 1
    exit 77
  fi
done

work=$(mktemp -d "${TMPDIR:-/tmp}/fieldmenu-device-e2e.XXXXXX")
cp "$font" "$work/scr13.fnt"
xvfb_pid="" program_pid=""
cleanup() {
  exec 7>&- 2>/dev/null
  [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "e2e $scenario: $*"
  for log in "$work"/*.log; do
    [ -s "$log" ] && { echo "--- $(basename "$log")"; tail -n 20 "$log" | cat -v; }
  done
  exit 1
}

start_xvfb() {
  local attempt number tries
  for attempt in 1 2 3 4 5 6 7 8 9 10; do
    number=$((97 + RANDOM % 800))
    [ -e "/tmp/.X$number-lock" ] && continue
    Xvfb ":$number" -screen 0 1280x1024x24 -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    for tries in $(seq 50); do
      if xdpyinfo -display ":$number" >/dev/null 2>&1; then
        export DISPLAY=":$number"
        return 0
      fi
      kill -0 "$xvfb_pid" 2>/dev/null || break
      sleep 0.1
    done
    kill "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
    xvfb_pid=""
  done
  fail "no free X display found"
}

kill_xvfb() {
  kill -KILL "$xvfb_pid"
  wait "$xvfb_pid" 2>/dev/null
  xvfb_pid=""
}

start_program() {
  (cd "$work" && exec "$fieldmenu" </dev/null >"$work/stdout.log" 2>"$work/stderr.log") &
  program_pid=$!
  window=$(timeout "$wait_s" xdotool search --sync --onlyvisible --name '^fieldmenu$' | head -n 1)
  [ -n "$window" ] || fail "no fieldmenu window appeared"
  timeout "$wait_s" xdotool windowfocus --sync "$window" || fail "could not focus the window"
}

expected_picture() {
  local name=$1 keys=$2
  (cd "$work" && printf '%s' "$keys" | "$replay" "$work/$name.png" >/dev/null 2>>"$work/replay.log") ||
    fail "fieldmenu-replay failed for keys '$keys'"
}

expect_screen() {
  local name=$1 deadline=$((SECONDS + wait_s))
  while :; do
    import -window root "$work/screen.png" 2>>"$work/import.log" &&
      "$screen_compare" "$work/screen.png" "$work/$name.png" 2>"$work/compare.log" && return 0
    [ $SECONDS -ge $deadline ] && fail "the screen never showed the picture '$name'"
    sleep 0.1
  done
}

# Waits for the program's end and leaves its status in $status.
wait_for_end() {
  local deadline=$((SECONDS + wait_s))
  while kill -0 "$program_pid" 2>/dev/null; do
    [ $SECONDS -ge $deadline ] && fail "the program did not end"
    sleep 0.05
  done
  wait "$program_pid"
  status=$?
  program_pid=""
}

# One write per change pair, so a press and its release reach the program together and no held
# direction lasts long enough to repeat.
pad() { printf '%s\n' "$@" >&7; sleep 0.1; }

run_pad() {
  expected_picture start ""
  expected_picture after "282562"
  mkfifo "$work/pad.fifo"
  export FIELDMENU_TEST_PAD="$work/pad.fifo"
  start_program
  exec 7<>"$work/pad.fifo"
  expect_screen start
  pad attach
  pad "axis lefty 9000" "axis lefty 0"         # inside the dead zone: nothing
  pad "axis lefty 30000" "axis lefty 0"        # stick down: "2"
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
  wait_for_end
  [ "$status" -eq 0 ] || fail "the program ended with status $status"
}

# Nothing but the signal may wake the sleeping window, so it must wake the sleep by itself.
run_stop_signal() {
  expected_picture start ""
  start_program
  expect_screen start
  sleep 0.5
  kill -TERM "$program_pid"
  wait_for_end
  [ "$status" -eq 0 ] || fail "the program ended with status $status"
}

run_display_lost() {
  expected_picture start ""
  start_program
  expect_screen start
  kill_xvfb
  wait_for_end
  [ "$status" -eq 1 ] || fail "the program ended with status $status, not 1"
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
case "$scenario" in
  pad) run_pad ;;
  stop-signal) run_stop_signal ;;
  display-lost) run_display_lost ;;
  display-lost-prompt) run_display_lost_prompt ;;
  *) fail "unknown scenario $scenario" ;;
esac
echo "e2e $scenario: passed on $DISPLAY"
