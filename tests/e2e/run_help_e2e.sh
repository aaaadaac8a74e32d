#!/usr/bin/env bash
# The first minute in the window: the hint at start, the help with the keys in effect, and one
# picture per key.
#
#   run_help_e2e.sh SCENARIO FIELDMENU FIELDMENU_TEST_PAD REPLAY SCREEN_COMPARE HELP_PICTURE
#                   FAILURE_PICTURE FONT
#
# hint:      started as the desktop's launcher starts it (env -i), the window shows how to get
#            the help and how to leave over the menu; the first key takes the hint away, Escape
#            (meaning nothing to the menus with the PC keys) shows the help, whose picture is
#            help-picture's; without a key the hint goes by itself after a few seconds.
# help-keys: the help lists the keys in effect: the modern keys with --keys modern; a player's
#            [bindings] and a controller's buttons once one is used. Each screen is compared
#            with help-picture's picture of the same help over the replay's picture.
# presents:  each key in the main menu and in a list gives exactly one present (counted by the
#            test build's program), never a half-drawn picture first.
# Exits 0 on success, 1 on a failure, 77 when a tool it needs is missing.
set -uo pipefail

scenario=$1 fieldmenu=$2 fieldmenu_test_pad=$3 replay=$4 screen_compare=$5 help_picture=$6
failure_picture=$7 font=$8
e2e_label="e2e help"
source "$(dirname "$0")/e2e_lib.sh"
require_tools scripts/install-deps Xvfb xdotool import timeout
make_work fieldmenu-help-e2e "$font"

on_cleanup() { exec 7>&- 2>/dev/null; }

# help-picture's help after KEYS, as $work/NAME.png: help_expected NAME KEYS [pc|modern] [pad]...
help_expected() {
  local name=$1 keys=$2
  shift 2
  (cd "$work" && "$help_picture" "$work/$name.png" "$keys" window "$@" >/dev/null) ||
    fail "help-picture failed for $name"
}

start_with_test_pad() {
  mkfifo "$work/pad.fifo"
  export FIELDMENU_TEST_PAD="$work/pad.fifo"
  fieldmenu=$fieldmenu_test_pad start_program
  exec 7<>"$work/pad.fifo"
}

pad() { printf '%s\n' "$@" >&7; sleep 0.1; }

run_hint() {
  expected_picture start ""
  "$failure_picture" "$work/hint.png" "F1 or Escape shows the keys, + quits from the main menu" \
    no-prompt "$work/start.png" || fail "failure-picture failed"
  help_expected help "" pc
  # As the desktop's launcher starts it: nothing of the test's environment but the display.
  (cd "$work" && exec env -i DISPLAY="$DISPLAY" HOME="$work" PATH=/usr/bin:/bin "$fieldmenu" \
    </dev/null >"$work/stdout.log" 2>"$work/stderr.log") &
  program_pid=$!
  window=$(timeout "$wait_s" xdotool search --sync --onlyvisible --name '^fieldmenu: ' | head -n 1)
  [ -n "$window" ] || fail "no fieldmenu window appeared"
  timeout "$wait_s" xdotool windowfocus --sync "$window" || fail "could not focus the window"
  expect_screen hint
  xdotool key Escape
  expect_screen help
  xdotool key 2  # closes the help, and no more; the hint is gone with the first key
  expect_screen start
  xdotool key plus
  expect_end_status 0
  # Left alone, the hint goes by itself.
  start_program
  expect_screen hint
  local shown=$SECONDS
  expect_screen start
  [ $((SECONDS - shown)) -ge 3 ] || fail "the hint went after less than three seconds"
  xdotool key plus
  expect_end_status 0
}

run_help_keys() {
  help_expected modern "" modern
  start_program --keys modern
  xdotool key F1
  expect_screen modern
  xdotool key Escape plus  # the first key closes the help; with the modern keys Escape leaves
  expect_end_status 0
  # The player's own bindings, and a controller once it is used.
  mkdir -p "$work/config/fieldmenu"
  printf '[bindings]\nw = 8\nPadX = +\n' >"$work/config/fieldmenu/fieldmenu.conf"
  help_expected bound "2" pc w=8 PadX=+
  help_expected bound-pad "22" pc pad w=8 PadX=+
  start_with_test_pad
  xdotool key 2
  xdotool key F1
  expect_screen bound
  xdotool key 8  # closes the help
  pad attach
  pad "button dpdown 1" "button dpdown 0"
  xdotool key 2  # closes the help, and no more
  xdotool key F1
  expect_screen bound-pad
  pad "button a 1" "button a 0"  # closes the help
  pad "button x 1" "button x 0"  # bound to "+": quits
  expect_end_status 0
}

# Each key's picture is waited for, then the count read: a second present would have come at the
# key poll right after the drawing, long before the picture is seen.
expect_one_present_per_key() {
  local keys=$1 done_keys=$2 key before after
  for ((i = 0; i < ${#keys}; i++)); do
    key=${keys:i:1}
    done_keys+=$key
    expected_picture "after-$i" "$done_keys"
    before=$(pad_presents)
    xdotool key "$key"
    expect_screen "after-$i"
    sleep 0.2
    after=$(pad_presents)
    [ $((after - before)) -eq 1 ] ||
      fail "key $key after '${done_keys%?}' gave $((after - before)) presents, not 1"
  done
}

run_presents() {
  start_with_test_pad
  sleep 0.5  # the window idle: the case where a refresh counted from the last present misled
  expect_one_present_per_key "2282" ""
  xdotool key 5  # the item list slides open, paced
  expected_picture items "22825"
  expect_screen items
  sleep 0.5
  expect_one_present_per_key "2648" "22825"
  xdotool key plus plus
  expect_end_status 0
}

start_xvfb 640x480
run_scenario
