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
# bad-settings: a settings file with a bad line, started as a launcher starts it; a message box
#        appears and no menu window; once it is dismissed the program ends with status 2 and one
#        line on standard error naming the file and the line; a refused option likewise; SIGTERM
#        ends a program waiting in that box, and the box with it. With keys redirected, no box.
# small-stack: the whole menu played from redirected keys with a 64 KiB stack limit: status 0.
# font-wait: the font a FIFO nobody writes: the program says on standard error that it waits,
#        and a window close, then (in a second run) SIGTERM, ends it with status 0 as they always
#        do, with no report of a missing font.
# held-keys: "+" (Shift and =) held down before the window opens, as a tool stopped half-way
#        leaves it: the server repeats it into the window, which must take none of it; once let
#        go, the same keys count again (2, then + to quit, status 0).
# Exits 0 on success, 1 on a failure, 77 when a tool it needs is missing.
set -uo pipefail

scenario=$1 fieldmenu=$2 replay=$3 screen_compare=$4 close_window=$5 font=$6

e2e_label=e2e
source "$(dirname "$0")/e2e_lib.sh"
require_tools scripts/install-deps Xvfb xdotool import numlockx xdpyinfo timeout
make_work fieldmenu-e2e "$font"

set_numlock() {
  numlockx "$1"
  numlockx status | grep -q "Numlock is $1" || fail "NumLock did not turn $1"
}

# Raw keycodes (evdev code + 8), so that xdotool cannot change NumLock to reach a keysym.
readonly kp2=88 kp5=84 kp8=80 kp_plus=86

expect_end_status_0() {
  expect_end_status 0
  expect_no_stdout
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
  # As a desktop launcher starts it: nobody reads standard error, so a message box says it too.
  (cd "$work" && exec env -i DISPLAY="$DISPLAY" HOME="$work" XDG_CONFIG_HOME="$XDG_CONFIG_HOME" \
    "$fieldmenu" </dev/null >"$work/stdout.log" 2>"$work/stderr.log") &
  program_pid=$!
  local box
  box=$(find_window "fieldmenu error") || fail "no message box appeared for the bad line"
  xwininfo -root -tree | grep -q '"fieldmenu: ' && fail "the menu's window opened after a bad line"
  xdotool windowfocus --sync "$box" && sleep 0.2 && xdotool key Return
  expect_end_status 2
  local expected="fieldmenu: $settings:2: bad value '40' for --scale (a whole number from 1 to 16)"
  [ "$(cat "$work/stderr.log")" = "$expected" ] || fail "standard error was not: $expected"
  [ -s "$work/stdout.log" ] && fail "the program wrote to standard output"
  # A refused option from a launcher: its box too, status 2.
  rm "$settings"
  (cd "$work" && exec env -i DISPLAY="$DISPLAY" HOME="$work" XDG_CONFIG_HOME="$XDG_CONFIG_HOME" \
    "$fieldmenu" --aspect=wide </dev/null >"$work/stdout.log" 2>"$work/stderr.log") &
  program_pid=$!
  box=$(find_window "fieldmenu error") || fail "no message box appeared for the refused option"
  xdotool windowfocus --sync "$box" && sleep 0.2 && xdotool key Return
  expect_end_status 2
  grep -q "^fieldmenu: bad value 'wide' for --aspect" "$work/stderr.log" ||
    fail "standard error did not name the option: $(head -n 1 "$work/stderr.log")"
  printf 'fullscreen = no\nscale = 40\n' >"$settings"
  # SIGTERM while that box waits ends the program, and the box with it.
  (cd "$work" && exec env -i DISPLAY="$DISPLAY" HOME="$work" XDG_CONFIG_HOME="$XDG_CONFIG_HOME" \
    "$fieldmenu" </dev/null >"$work/stdout.log" 2>"$work/stderr.log") &
  program_pid=$!
  find_window "fieldmenu error" >/dev/null || fail "no message box appeared for SIGTERM"
  kill -TERM "$program_pid"
  wait_for_end
  local deadline=$((SECONDS + wait_s))
  while xwininfo -root -tree | grep -q '"fieldmenu error":'; do
    [ $SECONDS -ge $deadline ] && fail "the message box outlived the program"
    sleep 0.1
  done
  # From a terminal (here: standard input redirected) no box: the line on standard error is seen.
  (cd "$work" && printf '+' | exec timeout "$wait_s" "$fieldmenu" >"$work/stdout.log" 2>"$work/stderr.log")
  status=$?
  [ "$status" -eq 2 ] || fail "with redirected keys the program ended with status $status, not 2"
  return 0
}

run_close() {
  expected_picture start ""
  start_program
  expect_screen start
  "$close_window" "$window" || fail "could not ask the window to close"
  expect_end_status_0
}

# The window's own state once held a 64,000-byte picture that its reset copied over the stack.
run_small_stack() {
  printf '52682255+2555+2222+' >"$work/keys"
  (cd "$work" && ulimit -s 64 && exec timeout "$wait_s" "$fieldmenu" <"$work/keys" \
    >"$work/stdout.log" 2>"$work/stderr.log")
  status=$?
  [ "$status" -eq 0 ] || fail "with a 64 KiB stack the program ended with status $status, not 0"
  expect_no_stdout
}

# Until standard error says the program waits for its font.
expect_font_wait() {
  wait_for_line "$work/stderr.log" "waiting for .*font.fifo (a FIFO)" \
    "standard error never said what the program waits for"
}

run_font_wait() {
  mkfifo "$work/font.fifo"
  start_program --font "$work/font.fifo"
  expect_font_wait
  "$close_window" "$window" || fail "could not ask the window to close"
  expect_end_status_0
  start_program --font "$work/font.fifo"
  expect_font_wait
  kill -TERM "$program_pid"
  expect_end_status_0
}

start_xvfb
run_held_keys() {
  expected_picture start ""
  expected_picture after "2"
  on_cleanup() { xdotool keyup equal shift 2>/dev/null; }
  xdotool keydown shift equal
  start_program
  sleep 1  # long enough for the server to repeat the held key into the window many times
  kill -0 "$program_pid" 2>/dev/null || fail "a key held before the window opened ended it"
  expect_screen start
  xdotool keyup equal shift
  xdotool key 2
  expect_screen after
  xdotool key plus
  expect_end_status_0
}

run_scenario
