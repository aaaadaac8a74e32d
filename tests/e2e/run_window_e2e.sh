#!/usr/bin/env bash
# The window as a player sees it, on a 640 x 480 display of its own: the animations sampled while
# they run, the screenshot key, the cursor and the window's size.
#
#   run_window_e2e.sh paced|instant|window|integer|remember|shown-screenshot FIELDMENU REPLAY SCREEN_COMPARE
#                     WINDOW_SAMPLER CURSOR_PROBE FONT FAILURE_PICTURE
#
# paced:   the cursor is hidden over the full-screen picture; the item list's slide-open, with a
#          "2" typed while it runs, shows 20 or more of its steps and its last, and ends as the
#          replay of both keys; the burst over an empty slot shows its frames; F12 and Print
#          write PNGs identical to the replay's picture, each named in a line on standard error,
#          show a notice over the picture for a while and reach no menu.
# instant: with --instant the slide and the burst show none of their steps before the last; a
#          screenshot that cannot be written gives one line on standard error and a notice over
#          the picture for a while, and the menu goes on.
# window:  F11 gives a window with a 320 x 240 minimum size, an icon and the desktop id as its
#          class, whose cursor shows once
#          the mouse moves over it; the size the player gives it survives F11 and Alt+Enter; F11 makes it
#          full-screen again.
# integer: --scale 1 --aspect square opens a 320 x 200 window; --window --integer-scale opens a
#          window that its picture fills in whole rows at 4:3.
# remember: resized and moved, the window opens again the same way; left full-screen, full-screen
#          again; --fullscreen wins over it and is not kept; a place on no display is not used;
#          --scale 16 is cut to the desktop and not kept.
# shown-screenshot: with --screenshot-shape 4:3, F12 writes the picture as a 4:3 screen shows it,
#          1600 x 1200, each 5 x 6 block one pixel of the replay's picture, and standard error says
#          which picture it is.
# Each ends the program with "+" "+" and wants status 0. Exits 0 on success, 1 on a failure, 77
# when a tool it needs is missing.
set -uo pipefail

scenario=$1 fieldmenu=$2 replay=$3 screen_compare=$4 window_sampler=$5 cursor_probe=$6 font=$7
failure_picture=$8
e2e_label="e2e window"
source "$(dirname "$0")/e2e_lib.sh"
require_tools scripts/install-deps Xvfb xdotool xprop import timeout
make_work fieldmenu-e2e-window "$font"

# window-sampler's verdict, with what it measured kept in the test's output.
sample() {
  "$window_sampler" "$@" || fail "window-sampler $*"
}

expect_cursor() {
  local wanted=$1 seen
  sleep 0.2  # for the pointer's move to reach the program and its answer the server
  seen=$("$cursor_probe") || fail "cursor-probe failed"
  [ "$seen" = "$wanted" ] || fail "the cursor is $seen, not $wanted"
}

# Until xdotool's FIELD ("Geometry", "Position") of the window reads WANTED; fails saying what it
# read instead, after WHAT ("the window is", "the window is at").
expect_window_field() {
  local field=$1 wanted=$2 what=$3 deadline=$((SECONDS + wait_s)) seen
  while :; do
    seen=$(xdotool getwindowgeometry "$window" | awk -v field="$field:" '$1 == field { print $2 }')
    [ "$seen" = "$wanted" ] && return 0
    [ $SECONDS -ge $deadline ] && fail "$what $seen, not $wanted"
    sleep 0.1
  done
}

expect_geometry() {
  expect_window_field Geometry "$1" "the window is"
}

expect_position() {
  expect_window_field Position "$1" "the window is at"
}

quit_with_status_0() {
  xdotool key plus plus
  expect_end_status 0
  expect_no_stdout
}

run_paced() {
  expected_picture start ""
  expected_picture burst "5265"
  start_program --screenshot-dir "$work/shots"
  expect_screen start
  xdotool mousemove 320 240
  expect_cursor hidden
  # The "2" arrives while the list slides open and waits in the key queue.
  sample slide paced "" 52 "--delay 60 5 2" 1000
  sample burst paced 52 65 "6 5" 700
  xdotool key F12 Print
  local deadline=$((SECONDS + wait_s)) shots
  while shots=$(find "$work/shots" -name 'fieldmenu-*.png' 2>/dev/null | wc -l); [ "$shots" -lt 2 ]; do
    [ $SECONDS -ge $deadline ] && fail "$shots of 2 screenshots were written"
    sleep 0.05
  done
  for shot in "$work"/shots/fieldmenu-*.png; do
    cmp -s "$shot" "$work/burst.png" || fail "$(basename "$shot") is not the replay's picture"
    grep -qxF "fieldmenu: screenshot saved (raw 320 x 200): $shot" "$work/stderr.log" ||
      fail "standard error does not name $shot"
  done
  [ "$(wc -l <"$work/stderr.log")" -eq 2 ] || fail "standard error was not one line a screenshot"
  # The notice over the picture (never in the PNGs), drawn as the failure report is, naming the
  # last file; gone again after its time. Neither key did anything to the menu.
  local last
  last=$(tail -n 1 "$work/stderr.log" | sed 's|^fieldmenu: screenshot saved (raw 320 x 200): ||')
  "$failure_picture" "$work/notice.png" "Saved $(basename "$last") (raw 320 x 200)" no-prompt \
    "$work/burst.png" ||
    fail "failure-picture failed"
  expect_screen notice
  expect_screen burst
  quit_with_status_0
}

run_instant() {
  expected_picture start ""
  expected_picture burst "565"
  : >"$work/not-a-folder"
  start_program --instant --screenshot-dir "$work/not-a-folder/shots"
  expect_screen start
  sample slide instant "" 5 5 500
  sample burst instant 5 65 "6 5" 400
  # A screenshot that cannot be written: one line on standard error, and the menu goes on.
  xdotool key F12
  local deadline=$((SECONDS + wait_s))
  until [ -s "$work/stderr.log" ]; do
    [ $SECONDS -ge $deadline ] && fail "no complaint about the screenshot"
    sleep 0.05
  done
  sleep 0.2
  [ "$(wc -l <"$work/stderr.log")" -eq 1 ] && grep -q "^fieldmenu: screenshot not saved: .*not-a-folder" \
    "$work/stderr.log" || fail "standard error was not one line on the screenshot"
  "$failure_picture" "$work/notice.png" "Screenshot not saved: see the terminal" no-prompt \
    "$work/burst.png" || fail "failure-picture failed"
  expect_screen notice  # the notice that it was not saved
  expect_screen burst
  quit_with_status_0
}

run_window() {
  expected_picture start ""
  start_program
  expect_screen start
  xdotool key F11
  expect_geometry 320x240  # the largest whole 320 x 240 in nine tenths of the desktop
  xprop -id "$window" WM_NORMAL_HINTS | grep -q 'minimum size: 320 by 240' ||
    fail "no 320 x 240 minimum size: $(xprop -id "$window" WM_NORMAL_HINTS)"
  xprop -id "$window" _NET_WM_ICON | grep -q 'Icon (32 x 32)' || fail "the window has no icon"
  # A dock matches the window to its launcher by this class, the desktop entry's name.
  local class
  class=$(xprop -id "$window" WM_CLASS)
  [ "$class" = 'WM_CLASS(STRING) = "org.fieldmenu.fieldmenu", "org.fieldmenu.fieldmenu"' ] ||
    fail "the window's class is not the desktop id: $class"
  xdotool mousemove --window "$window" 50 50
  expect_cursor shown
  xdotool windowsize "$window" 500 400
  expect_geometry 500x400
  xdotool key alt+Return
  expect_geometry 640x480
  xdotool key F11
  expect_geometry 500x400
  xdotool key F11
  expect_geometry 640x480
  xdotool mousemove 100 100
  expect_cursor hidden
  expect_screen start
  quit_with_status_0
}

# Whole rows at the window's default size: the window is the picture, 2 rows of it per picture
# row and 4:3 wide, as the replay draws it. Before it, square pixels at --scale 1: 320 x 200.
run_integer() {
  expected_picture start ""
  start_program --scale 1 --aspect square
  expect_geometry 320x200
  xprop -id "$window" WM_NORMAL_HINTS | grep -q 'minimum size: 320 by 200' ||
    fail "no 320 x 200 minimum size: $(xprop -id "$window" WM_NORMAL_HINTS)"
  quit_with_status_0

  start_program --window --integer-scale
  expect_geometry 533x400  # the most whole rows within nine tenths of 640 x 480
  local deadline=$((SECONDS + wait_s))
  until import -window "$window" "$work/window.png" 2>>"$work/grab.log" &&
    "$screen_compare" --whole-rows "$work/window.png" "$work/start.png" 2>"$work/compare.log"; do
    [ $SECONDS -ge $deadline ] && fail "the window never showed whole rows: $(tail -n 3 "$work/compare.log")"
    sleep 0.1
  done
  quit_with_status_0
}


run_remember() {
  local kept="$XDG_STATE_HOME/fieldmenu/window"
  expected_picture start ""
  start_program
  expect_screen start
  xdotool key F11
  expect_geometry 320x240
  xdotool windowsize "$window" 400 300 windowmove "$window" 50 60
  expect_geometry 400x300
  expect_position 50,60
  quit_with_status_0
  [ -f "$kept" ] || fail "nothing kept in $kept"
  # As the player left it: a window, its size and place.
  start_program
  expect_geometry 400x300
  expect_position 50,60
  xdotool key F11
  expect_geometry 640x480
  expect_screen start
  quit_with_status_0
  # Left full-screen: full-screen again, and F11 gives back the window as it was.
  start_program
  expect_geometry 640x480
  xdotool key F11
  expect_geometry 400x300
  expect_position 50,60
  quit_with_status_0
  # The command line wins, for its run only.
  start_program --window
  expect_geometry 400x300
  xdotool key F11
  expect_geometry 640x480
  quit_with_status_0
  start_program --window
  expect_geometry 400x300
  quit_with_status_0
  start_program
  expect_geometry 640x480
  quit_with_status_0
  # A place on no display is not used: the window comes up centred.
  printf 'fullscreen = no\nx = 5000\ny = -4000\nwidth = 400\nheight = 300\n' >"$kept"
  start_program
  expect_geometry 400x300
  expect_position 120,90
  quit_with_status_0
  # A whole-multiple size beyond the desktop shrinks to the largest that fits; what the command
  # line chose is not kept for the next run.
  start_program --scale 16
  expect_geometry 640x480
  quit_with_status_0
  start_program
  expect_geometry 400x300
  quit_with_status_0
  [ -s "$work/stderr.log" ] && fail "the program wrote to standard error"
  # A size no window can have (the X server refuses a drawable this wide) is not used, and says
  # so in one line; the window opens as if nothing were kept, and what it leaves is kept instead.
  printf 'fullscreen = no\nx = 0\ny = 0\nwidth = 16385\nheight = 600\n' >"$kept"
  start_program
  expect_geometry 640x480
  quit_with_status_0
  [ "$(wc -l <"$work/stderr.log")" -eq 1 ] && grep -q "16385 x 600 is outside" "$work/stderr.log" ||
    fail "not one line for the size no window can have: $(cat "$work/stderr.log")"
  grep -q 'width = 16385' "$kept" && fail "the size no window can have was kept"
  return 0
}

run_shown_screenshot() {
  expected_picture moved "2"
  start_program --screenshot-shape 4:3 --screenshot-dir "$work/shots"
  xdotool key 2
  expect_screen moved
  xdotool key F12
  wait_for_line "$work/stderr.log" "^fieldmenu: screenshot saved (4:3, 1600 x 1200): " \
    "no line named the screenshot"
  local shot
  shot=$(sed -n 's|^fieldmenu: screenshot saved (4:3, 1600 x 1200): ||p' "$work/stderr.log")
  [ "$(identify -format '%w x %h' "$shot")" = "1600 x 1200" ] || fail "$shot is not 1600 x 1200"
  convert "$shot" -sample '320x200!' "$work/sampled.png" &&
    [ "$(compare -metric AE "$work/sampled.png" "$work/moved.png" null: 2>&1)" = 0 ] ||
    fail "$shot is not the replay's picture at 5 x 6 a pixel"
  quit_with_status_0
}

start_xvfb 640x480
run_scenario
