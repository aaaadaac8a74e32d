#!/usr/bin/env bash
# The Windows program under Wine, in a display of its own, as a Windows player uses it.
#
#   run_windows_e2e.sh SCENARIO FIELDMENU_EXE REPLAY SCREEN_COMPARE CLOSE_WINDOW FONT [CONSOLE_EVENTS]
#
# window: fieldmenu.exe --window shows the Linux replay's picture at the start and after keys
#         typed into it (xdotool), F12 writes a PNG byte-identical to the replay's picture into the
#         screenshot folder (named in three scripts), the line on standard error names that folder
#         in UTF-8, and closing the window ends the program with status 0 and nothing on standard
#         output.
# box:    started as Explorer starts it (no console, no keys redirected) with a font that is not
#         there: the message box "fieldmenu error" appears; Return dismisses it and
#         the program ends with status 1, the report line on standard output.
# ctrl-c: started from a console (Wine's, on a pseudo-terminal), the window shows the replay's
#         picture after keys; Ctrl+C on that console (console-events, CONSOLE_EVENTS) ends the
#         program as SIGINT does on Linux: status 0, the window's size and place kept.
# WINEPREFIX names the Wine prefix to use (made on first use). Exits 0 on success, 1 on a failure,
# 77 when a tool it needs is missing.
set -uo pipefail

scenario=$1 exe=$2 replay=$3 screen_compare=$4 close_window=$5 font=$6 console_events=${7:-}
e2e_label="e2e windows"
e2e_grab=window
source "$(dirname "$0")/e2e_lib.sh"
require_tools scripts/install-deps Xvfb xdotool xwd convert timeout /usr/lib/wine/wine64
make_work fieldmenu-e2e-windows "$font"
: "${WINEPREFIX:?WINEPREFIX names the Wine prefix}"
export WINEPREFIX WINEDEBUG=-all
# Wine started as every test starts it (scripts/run-under-wine says why).
wine=$(cd "$(dirname "$0")/../.." && pwd)/scripts/run-under-wine
readonly wine

# The program as start_program runs it: Wine's loader with the program and its arguments.
fieldmenu=$work/fieldmenu-under-wine
printf '#!/bin/sh\nexec "%s" "%s" "$@"\n' "$wine" "$exe" >"$fieldmenu"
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
  rm -rf "$WINEPREFIX"/drive_c/users/*/AppData/Roaming/fieldmenu
}

# SAPI's voice category, in the registry of a prefix of the voice scenario's own: the shared
# prefix's registry copied, its drive C the shared one, so that nothing the scenario changes there
# outlives it.
readonly voices_key='HKLM\Software\Microsoft\Speech\Voices'
use_own_registry() {
  local own=$work/prefix
  mkdir "$own"
  cp -a "$WINEPREFIX"/{dosdevices,system.reg,user.reg,userdef.reg,.update-timestamp} "$own/"
  ln -s "$(cd "$WINEPREFIX" && pwd)/drive_c" "$own/drive_c"
  export WINEPREFIX=$own
}
registry() {
  "$wine" reg "$@" >>"$work/registry.log" 2>&1
}

run_window() {
  forget_window
  expected_picture start ""
  expected_picture moved "2265"
  local folder
  folder=$(printf 'kuv\303\244t-\303\237-\346\227\245\346\234\254')
  start_program --window --scale 2 --screenshot-dir "$work/shots/$folder"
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
  [ "$(dirname "$shot")" = "$work/shots/$folder" ] || fail "the screenshot went to $shot"
  cmp -s "$shot" "$work/moved.png" || fail "$(basename "$shot") is not the replay's picture"
  grep -qF "screenshot saved (raw 320 x 200): $work/shots/$folder\\fieldmenu-" "$work/stderr.log" ||
    fail "the line on standard error did not name the folder: $(cat "$work/stderr.log")"
  "$close_window" "$window" || fail "could not ask the window to close"
  expect_end_status 0
  expect_no_stdout
}

run_box() {
  (cd "$work" && exec "$fieldmenu" --font missing.fnt </dev/null >"$work/stdout.log" \
    2>"$work/stderr.log") &
  program_pid=$!
  local box
  box=$(find_window "fieldmenu error") || fail "no message box appeared for the missing font"
  # Wine lists the box a moment before it can take the focus: Return until the box has gone.
  local deadline=$((SECONDS + wait_s))
  while kill -0 "$program_pid" 2>/dev/null; do
    [ $SECONDS -ge $deadline ] && fail "Return did not dismiss the message box"
    xdotool windowfocus --sync "$box" 2>/dev/null && sleep 0.2 && xdotool key Return
    sleep 0.3
  done
  expect_end_status 1
  grep -q "File not found" "$work/stdout.log" ||
    fail "no report line on standard output: $(cat "$work/stdout.log")"
}

# Starts the program with speech and the given arguments, types keys, closes the window; the
# menu must have gone on as the replay's picture shows, and standard error must hold the one line
# about the voice (`line`) and the one that Wine's voice cannot speak.
speak_with_voice() {
  local line=$1
  shift
  forget_window
  start_program --window --scale 2 --speech "$@"
  xdotool key 2 2 6 5
  expect_screen moved
  "$close_window" "$window" || fail "could not ask the window to close"
  expect_end_status 0
  local asked=${*:-the settings file} said
  said=$(grep 'voice "' "$work/stderr.log")
  [ "$said" = "$line" ] || fail "for $asked, not the one line '$line' but '$said'"
  [ "$(grep -c "cannot speak" "$work/stderr.log")" -eq 1 ] ||
    fail "for $asked, not one line that the voice cannot speak"
}

run_voice() {
  expected_picture moved "2265"
  use_own_registry
  registry add "$voices_key\\Tokens\\fieldmenu-test\\Attributes" /v Name /d "Probe Voice" /f ||
    fail "could not add the test voice"
  # Wine's own voice has no name, so the test voice is the only one listed.
  local lacking='fieldmenu: speech: Windows has no voice "%s" (its voices: "Probe Voice"); its own is used'
  local asked
  for asked in nobody "probe voice"; do
    # shellcheck disable=SC2059
    speak_with_voice "$(printf "$lacking" "$asked")" --speech-voice "$asked"
  done
  local settings
  settings=$(echo "$WINEPREFIX"/drive_c/users/*/AppData/Roaming)/fieldmenu
  mkdir -p "$settings"
  printf 'speech-voice = Probe Voice\n' >"$settings/fieldmenu.conf"
  # Found and handed to SetVoice, which Wine 8.0 answers with E_NOTIMPL.
  speak_with_voice \
    "fieldmenu: speech: Windows' voice \"Probe Voice\" cannot be chosen (0x80004001); its own is used"
  rm -r "$settings"
  registry delete "$voices_key" /f || fail "could not take the voice category away"
  speak_with_voice 'fieldmenu: speech: Windows has no voice "Probe Voice" (it lists none); its own is used' \
    --speech-voice "Probe Voice"
}

run_ctrl_c() {
  forget_window
  expected_picture moved "2265"
  # The event comes once the window has shown its keys' picture: when the file "now" is there.
  (cd "$work" && exec script -q -e -c "'$wine' '$console_events' ctrl-c now \
    '$exe' --window --scale 2" /dev/null >"$work/console.log" 2>&1) &
  program_pid=$!
  window=$(timeout "$wait_s" xdotool search --sync --onlyvisible --name '^fieldmenu: ' | head -n 1)
  [ -n "$window" ] || fail "no fieldmenu window appeared"
  timeout "$wait_s" xdotool windowfocus --sync "$window" || fail "could not focus the window"
  xdotool key 2 2 6 5
  expect_screen moved
  : >"$work/now"
  wait_for_end
  # The console's cursor moves and colours left out, as console-events' lines are looked for.
  sed 's/\x1b\[[?0-9;]*[a-zA-Z]//g' "$work/console.log" | tr -d '\r ' | grep -q '^status0$' ||
    fail "the program did not end with status 0 on Ctrl+C: $(cat -v "$work/console.log")"
  compgen -G "$WINEPREFIX/drive_c/users/*/AppData/Local/fieldmenu/window" >/dev/null ||
    fail "the window's size and place were not kept"
}

start_xvfb 1024x768
end_wine_session
run_scenario
