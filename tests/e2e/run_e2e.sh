#!/usr/bin/env bash
# Runs the window program on its own Xvfb display with real X key events, and checks what it
# shows against fieldmenu-replay's picture of the same keys, then how it ends.
#
#   run_e2e.sh keys|close FIELDMENU REPLAY SCREEN_COMPARE CLOSE_WINDOW FONT
#
# keys:  main-row digits, keypad digits with NumLock on and off, an arrow, then the keypad "+"
#        and the main-row "+" to leave; the program must end with status 0.
# close: the window is closed as by a window manager; the program must end with status 0.
# modern-keys: a settings file asks for keys = modern and binds w; arrows, Enter, Space, w,
#        Escape and Backspace then work the menus; the program must end with status 0.
# bad-settings: a settings file with a bad line; the program must end with status 2 and one
#        line on standard error naming the file and the line, before it opens its window.
# Exits 0 on success, 1 on a failure, 77 when a tool it needs is missing.
set -uo pipefail

scenario=$1 fieldmenu=$2 replay=$3 screen_compare=$4 close_window=$5 font=$6

# How long to wait for the window, for the picture to settle and for the program's end.
readonly wait_s=10

for tool in Xvfb xdotool import numlockx xdpyinfo timeout; do
  if ! command -v "$tool" >/dev/null; then
    echo "e2e: $tool is not installed (scripts/install-deps installs it)"
    # CI has run install-deps, so a missing tool there is a broken install step, not a skip.
    [ "${CI:-}" = true ] && exit 1
    exit 77
  fi
done

work=$(mktemp -d "${TMPDIR:-/tmp}/fieldmenu-e2e.XXXXXX")
cp "$font" "$work/scr13.fnt"
# The settings file is the test's own: none unless a scenario writes one.
export XDG_CONFIG_HOME="$work/config"
xvfb_pid="" program_pid=""
cleanup() {
  [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "e2e $scenario: $*"
  for log in "$work"/*.log; do
    [ -s "$log" ] && { echo "--- $(basename "$log")"; tail -n 20 "$log"; }
  done
  exit 1
}

# A display number of our own: a random one from 97 up, another when it is taken.
start_xvfb() {
  local attempt number
  for attempt in 1 2 3 4 5 6 7 8 9 10; do
    number=$((97 + RANDOM % 800))
    [ -e "/tmp/.X$number-lock" ] && continue
    Xvfb ":$number" -screen 0 1280x1024x24 -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    local tries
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

# The program in a fresh directory with the font, standard input a character device (/dev/null),
# so that its keys come from the window.
start_program() {
  (cd "$work" && exec "$fieldmenu" </dev/null >"$work/stdout.log" 2>"$work/stderr.log") &
  program_pid=$!
  window=$(timeout "$wait_s" xdotool search --sync --onlyvisible --name '^fieldmenu$' | head -n 1)
  [ -n "$window" ] || fail "no fieldmenu window appeared"
  timeout "$wait_s" xdotool windowfocus --sync "$window" || fail "could not focus the window"
}

# The replay tool's picture after the given key bytes.
expected_picture() {
  local name=$1 keys=$2
  (cd "$work" && printf '%s' "$keys" | "$replay" "$work/$name.png" >/dev/null 2>>"$work/replay.log") ||
    fail "fieldmenu-replay failed for keys '$keys'"
}

# Waits until the screen shows the picture; drawing runs at its own pace, so the screen is taken
# again until it matches or the wait is over.
expect_screen() {
  local name=$1 deadline=$((SECONDS + wait_s))
  while :; do
    import -window root "$work/screen.png" 2>>"$work/import.log" &&
      "$screen_compare" "$work/screen.png" "$work/$name.png" 2>"$work/compare.log" && return 0
    [ $SECONDS -ge $deadline ] && fail "the screen never showed the picture '$name'"
    sleep 0.1
  done
}

set_numlock() {
  numlockx "$1"
  numlockx status | grep -q "Numlock is $1" || fail "NumLock did not turn $1"
}

# Raw keycodes (evdev code + 8), so that xdotool cannot change NumLock to reach a keysym.
readonly kp2=88 kp5=84 kp8=80 kp_plus=86

expect_end_status_0() {
  local deadline=$((SECONDS + wait_s))
  while kill -0 "$program_pid" 2>/dev/null; do
    [ $SECONDS -ge $deadline ] && fail "the program did not end"
    sleep 0.05
  done
  wait "$program_pid"
  local status=$?
  program_pid=""
  [ "$status" -eq 0 ] || fail "the program ended with status $status"
  [ -s "$work/stdout.log" ] && fail "the program wrote to standard output"
  return 0
}

run_keys() {
  set_numlock off
  expected_picture start ""
  expected_picture after "28525"
  start_program
  expect_screen start
  xdotool key 2                 # main row: pointer down
  set_numlock on
  xdotool key "$kp8"            # keypad 8 with NumLock on: "8", pointer up
  xdotool key Up                # an arrow: 0, 72, which no menu takes
  xdotool key "$kp5"            # keypad 5 with NumLock on: "5", open the item list
  xdotool key "$kp2"            # keypad 2: "2"
  set_numlock off
  xdotool key "$kp8" "$kp5"     # NumLock off: Up and a discarded key, neither acts
  xdotool key 5                 # main row: use the item
  expect_screen after
  xdotool key "$kp_plus"        # keypad "+": leave the list
  xdotool key plus              # main-row "+" (Shift+=): quit
  expect_end_status_0
}

run_modern_keys() {
  mkdir -p "$XDG_CONFIG_HOME/fieldmenu"
  printf 'keys = modern\n[bindings]\nw = 2\n' >"$XDG_CONFIG_HOME/fieldmenu/fieldmenu.conf"
  expected_picture start ""
  expected_picture after "28525"
  start_program
  expect_screen start
  xdotool key Down Up Return    # "2", "8", "5": down to Magic, back up, open the item list
  xdotool key q                 # unbound: "q", which no menu takes
  xdotool key w space           # the player's w: "2", to Revive; Space: "5", use it
  expect_screen after
  xdotool key Escape            # "+": leave the list
  xdotool key BackSpace         # "+": quit
  expect_end_status_0
}

run_bad_settings() {
  local settings="$XDG_CONFIG_HOME/fieldmenu/fieldmenu.conf"
  mkdir -p "$(dirname "$settings")"
  printf 'fullscreen = no\nscale = 40\n' >"$settings"
  # With a display to open and no keys to end it, a program that went on would still be
  # running when the timeout ends it (status 124).
  (cd "$work" && exec timeout "$wait_s" "$fieldmenu" </dev/null >"$work/stdout.log" 2>"$work/stderr.log")
  local status=$?
  [ "$status" -eq 2 ] || fail "the program ended with status $status, not 2"
  local expected="fieldmenu: $settings:2: bad value '40' for --scale (a whole number from 1 to 16)"
  [ "$(cat "$work/stderr.log")" = "$expected" ] || fail "standard error was not: $expected"
  [ -s "$work/stdout.log" ] && fail "the program wrote to standard output"
  return 0
}

run_close() {
  expected_picture start ""
  start_program
  expect_screen start
  "$close_window" "$window" || fail "could not ask the window to close"
  expect_end_status_0
}

start_xvfb
case "$scenario" in
  keys) run_keys ;;
  close) run_close ;;
  modern-keys) run_modern_keys ;;
  bad-settings) run_bad_settings ;;
  *) fail "unknown scenario $scenario" ;;
esac
echo "e2e $scenario: passed on $DISPLAY"
