#!/usr/bin/env bash
# The window program on Wayland: a weston of its own, running as a window in a private Xvfb (its
# X11 backend; its headless one makes SDL 2.26 crash in SDL_Init), the program started with no X
# display at all, real keys typed into weston's window and what weston shows compared with
# fieldmenu-replay's picture of the same keys.
#
#   run_wayland_e2e.sh picture|remember|driver FIELDMENU REPLAY SCREEN_COMPARE FONT
#
# picture:  it opens full-screen as the replay draws it; keys work the menus; F11 gives a window
#           with the same picture, F11 full-screen again and the window back; "+" "+" ends it with
#           status 0, and the window's size is kept without a place (Wayland does not tell one).
# remember: a kept size (with or without a place) opens the window at that size, and what is
#           kept afterwards names no place.
# driver:   with an X display as well, the program still goes to Wayland (full-screen, as a first
#           start is), unless SDL_VIDEODRIVER asks for X11.
# Exits 0 on success, 1 on a failure, 77 when a tool it needs is missing.
set -uo pipefail

scenario=$1 fieldmenu=$2 replay=$3 screen_compare=$4 font=$5
e2e_label="e2e wayland"
source "$(dirname "$0")/e2e_lib.sh"
require_tools scripts/install-deps Xvfb weston xdotool import xwininfo timeout
make_work fieldmenu-e2e-wayland "$font"

readonly output_size=1024x768
# The outermost ring of the menu's frame: its bounding box in a grab is the program's picture.
readonly frame_colour='srgb(255,0,125)'
weston_pid="" weston_window=""
on_cleanup() {
  [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null && wait "$program_pid" 2>/dev/null
  program_pid=""
  [ -n "$weston_pid" ] && kill "$weston_pid" 2>/dev/null
}

start_weston() {
  local deadline=$((SECONDS + wait_s))
  export XDG_RUNTIME_DIR=$work/runtime
  mkdir -m 700 "$XDG_RUNTIME_DIR"
  weston --backend=x11-backend.so --width=1024 --height=768 --socket=wayland-e2e --idle-time=0 \
    --no-config >"$work/weston.log" 2>&1 &
  weston_pid=$!
  until [ -S "$XDG_RUNTIME_DIR/wayland-e2e" ] && weston_window=$(find_window "Weston Compositor - screen0"); do
    kill -0 "$weston_pid" 2>/dev/null || fail "weston did not start"
    [ $SECONDS -ge $deadline ] && fail "weston gave no window"
    sleep 0.1
  done
  timeout "$wait_s" xdotool windowfocus --sync "$weston_window" || fail "could not focus weston"
  # weston draws the pointer into its picture: out of the way, in a corner of the desktop.
  xdotool mousemove 1023 767
}

# The program on Wayland alone (no DISPLAY), or with the environment given before its arguments
# (NAME=VALUE ... --): the window's state is the test's own.
start_on_wayland() {
  local environment=(-u DISPLAY)
  if [[ "${1:-}" == *=* ]]; then
    environment=()
    while [ "$1" != -- ]; do environment+=("$1"); shift; done
    shift
  fi
  (cd "$work" && exec env "${environment[@]}" WAYLAND_DISPLAY=wayland-e2e "$fieldmenu" "$@" \
    </dev/null >"$work/stdout.log" 2>"$work/stderr.log") &
  program_pid=$!
}

keys() {
  xdotool key --window "$weston_window" "$@"
}

# Until weston's picture holds the program's: full-screen, the whole output shows the replay's
# $work/NAME.png; windowed (a size given), the picture cut out of the grab is that size and shows it.
expect_on_wayland() {
  local name=$1 size=${2:-} deadline=$((SECONDS + wait_s)) box
  while :; do
    box=""
    if import -window "$weston_window" "$work/grab.png" 2>>"$work/grab.log"; then
      if [ -z "$size" ]; then
        cp "$work/grab.png" "$work/screen.png"
      else
        box=$(convert "$work/grab.png" -fill black +opaque "$frame_colour" -fill white \
          -opaque "$frame_colour" -format %@ info: 2>>"$work/grab.log")
        [ "${box%%+*}" = "$size" ] &&
          convert "$work/grab.png" -crop "$box" +repage "$work/screen.png" 2>>"$work/grab.log"
      fi
      [ -z "$size" ] || [ "${box%%+*}" = "$size" ] &&
        "$screen_compare" "$work/screen.png" "$work/$name.png" 2>"$work/compare.log" && return 0
    fi
    if [ $SECONDS -ge $deadline ]; then
      cp "$work/grab.png" "${TMPDIR:-/tmp}/fieldmenu-e2e-wayland-$scenario.png" 2>/dev/null
      fail "weston never showed the picture '$name' ${size:+in a $size window (last found ${box:-none}) }(grab \
kept as ${TMPDIR:-/tmp}/fieldmenu-e2e-wayland-$scenario.png)"
    fi
    sleep 0.1
  done
}

quit_with_status_0() {
  keys KP_Add
  keys KP_Add
  expect_end_status 0
  expect_no_stdout
}

# The window's lines of what was kept (the speech's are not this test's).
expect_kept() {
  local wanted=$1 seen
  seen=$(grep -E '^(fullscreen|x|y|width|height) ' "$XDG_STATE_HOME/fieldmenu/window" 2>/dev/null)
  [ "$seen" = "$(printf %b "$wanted")" ] || fail "kept \"$seen\", not \"$(printf %b "$wanted")\""
}

run_picture() {
  expected_picture start ""
  expected_picture magic "25"
  start_on_wayland
  expect_on_wayland start
  keys 2 5
  expect_on_wayland magic
  keys F11
  expect_on_wayland magic 640x480
  keys F11
  expect_on_wayland magic
  keys F11
  expect_on_wayland magic 640x480
  quit_with_status_0
  expect_kept 'fullscreen = no\nwidth = 640\nheight = 480'
  [ -s "$work/stderr.log" ] && fail "the program wrote to standard error"
  return 0
}

run_remember() {
  local kept="$XDG_STATE_HOME/fieldmenu/window"
  expected_picture start ""
  mkdir -p "$(dirname "$kept")"
  printf 'fullscreen = no\nwidth = 800\nheight = 600\n' >"$kept"
  start_on_wayland
  expect_on_wayland start 800x600
  quit_with_status_0
  expect_kept 'fullscreen = no\nwidth = 800\nheight = 600'
  # A place kept on X11 means nothing here: the size is used, and the place is not kept.
  printf 'fullscreen = no\nx = 50\ny = 60\nwidth = 960\nheight = 720\n' >"$kept"
  start_on_wayland
  expect_on_wayland start 960x720
  quit_with_status_0
  expect_kept 'fullscreen = no\nwidth = 960\nheight = 720'
  [ -s "$work/stderr.log" ] && fail "the program wrote to standard error"
  return 0
}

# An X window of the program's on the Xvfb display itself, rather than inside weston.
x_window_of_program() {
  xdotool search --onlyvisible --name '^fieldmenu: ' 2>/dev/null | head -n 1
}

run_driver() {
  expected_picture start ""
  # Full-screen, as a first start is.
  start_on_wayland DISPLAY="$DISPLAY" --
  expect_on_wayland start
  [ -z "$(x_window_of_program)" ] || fail "with both displays the window went to X11"
  quit_with_status_0
  start_on_wayland DISPLAY="$DISPLAY" SDL_VIDEODRIVER=x11 -- --window
  local deadline=$((SECONDS + wait_s))
  until [ -n "$(x_window_of_program)" ]; do
    [ $SECONDS -ge $deadline ] && fail "SDL_VIDEODRIVER=x11 did not give an X11 window"
    sleep 0.1
  done
  kill -TERM "$program_pid"
  expect_end_status 0
}

start_xvfb "$output_size"
start_weston
run_scenario
