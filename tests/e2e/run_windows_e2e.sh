#!/usr/bin/env bash
# The Windows program under Wine, in a display of its own, as a Windows player uses it.
#
#   run_windows_e2e.sh window FIELDMENU_EXE REPLAY SCREEN_COMPARE CLOSE_WINDOW FONT
#
# window: fieldmenu.exe --window shows the Linux replay's picture at the start and after keys
#         typed into it (xdotool), F12 writes a PNG byte-identical to the replay's picture into the
#         screenshot folder, and closing the window ends the program with status 0 and nothing on
#         standard output.
# WINEPREFIX names the Wine prefix to use (made on first use). Exits 0 on success, 1 on a failure,
# 77 when a tool it needs is missing.
set -uo pipefail

scenario=$1 exe=$2 replay=$3 screen_compare=$4 close_window=$5 font=$6
e2e_label="e2e windows"
e2e_grab=window
source "$(dirname "$0")/e2e_lib.sh"
require_tools scripts/install-deps Xvfb xdotool xwd convert timeout /usr/lib/wine/wine64
make_work fieldmenu-e2e-windows "$font"
: "${WINEPREFIX:?WINEPREFIX names the Wine prefix}"
export WINEPREFIX WINEDEBUG=-all

# The program as start_program runs it: Wine's loader with the program and its arguments.
fieldmenu=$work/fieldmenu-under-wine
printf '#!/bin/sh\nexec /usr/lib/wine/wine64 "%s" "$@"\n' "$exe" >"$fieldmenu"
chmod +x "$fieldmenu"

# The window's memory is the prefix's (its AppData\Local): none from an earlier run.
forget_window() {
  rm -rf "$WINEPREFIX"/drive_c/users/*/AppData/Local/fieldmenu
}

# Wine's session (its server and desktop process) keeps the display it was started with: the test
# starts one of its own on its display, and ends it.
end_wine_session() {
  /usr/lib/wine/wineserver -k 2>/dev/null
  /usr/lib/wine/wineserver -w 2>/dev/null
}

on_cleanup() {
  end_wine_session
  forget_window
}

run_window() {
  forget_window
  expected_picture start ""
  expected_picture moved "2265"
  start_program --window --scale 2 --screenshot-dir "$work/shots"
  expect_screen start
  xdotool key 2 2 6 5
  expect_screen moved
  xdotool key F12
  local deadline=$((SECONDS + wait_s))
  until [ -n "$(find "$work/shots" -name 'fieldmenu-*.png' 2>/dev/null)" ]; do
    [ $SECONDS -ge $deadline ] && fail "F12 wrote no screenshot"
    sleep 0.05
  done
  sleep 0.2  # the file appears whole (moved into place), but let the line on stderr follow
  local shot
  shot=$(find "$work/shots" -name 'fieldmenu-*.png' | head -n 1)
  cmp -s "$shot" "$work/moved.png" || fail "$(basename "$shot") is not the replay's picture"
  "$close_window" "$window" || fail "could not ask the window to close"
  expect_end_status 0
  expect_no_stdout
}

start_xvfb 1024x768
end_wine_session
run_scenario
