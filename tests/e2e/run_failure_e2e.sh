#!/usr/bin/env bash
# A failure a person can see: fieldmenu started with no font on a display of its own.
#
#   run_failure_e2e.sh terminal|launcher|no-box|no-display FIELDMENU SCREEN_COMPARE FAILURE_PICTURE
#                      FONT
#
# terminal: started on a terminal, the window shows the report and the prompt over the cleared
#           picture, exactly as the built-in font draws them; SIGPIPE and SIGXFSZ leave it waiting
#           (both are ignored throughout); a key in the window ends it, status 1.
# launcher: started as a desktop launcher starts it (standard input /dev/null, standard output a
#           file), a message box with the report appears; a key dismisses it, status 1; so too
#           for a truncated font with only DISPLAY, HOME and the state folder set; SIGTERM
#           ends a program waiting in its box, and the box with it.
# no-box:   started as a launcher on a display without the fonts SDL's message box needs, so the
#           window itself shows the report with the prompt; a key in it ends the program, status 1;
#           SIGTERM ends that wait within 100 ms, status 1.
# display-stopped: the X server stopped at the start: after a few seconds the report of no
#           display (status 1); SIGTERM during that wait ends it within 100 ms.
# no-display: with no display named, or one that cannot be reached, one line on standard error says
#           so before the report, which stays as it was, with status 1.
# Exits 0 on success, 1 on a failure, 77 when a tool it needs is missing.
set -uo pipefail

scenario=$1 fieldmenu=$2 screen_compare=$3 failure_picture=$4 font=$5
e2e_label="e2e failure" e2e_grab=xwd
source "$(dirname "$0")/e2e_lib.sh"
require_tools "scripts/install-deps test" Xvfb xdotool xwininfo xwd convert script timeout
# Only the server's built-in fonts: none that SDL's message box can use.
[ "$scenario" = no-box ] && e2e_server_args="-fp built-ins"
# No font: the failure is the missing font.
make_work fieldmenu-e2e-failure
# Whatever a failed step left the program waiting on, it must not outlive the test.
program_stop=KILL

report_line() {  # the report as the program printed it, without its line breaks
  tr -d '\r' <"$1" | grep -m1 ' in module KELVAR ' || fail "no report in $(basename "$1")"
}

run_terminal() {
  # `script` gives the program a terminal of its own for standard input and output.
  (cd "$work" && exec script -qefc "$fieldmenu" "$work/terminal.log" </dev/null >/dev/null 2>&1) &
  program_pid=$!
  window=$(find_window "$window_title") || fail "no fieldmenu window appeared"
  wait_for_line "$work/terminal.log" "Hit any key" "no prompt on the terminal"
  "$failure_picture" "$work/expected.png" "$(report_line "$work/terminal.log")" prompt ||
    fail "failure-picture failed"
  expect_screen expected
  sleep 0.5  # the prompt's pause, after which keys count
  # SIGPIPE and SIGXFSZ are ignored throughout, as the manual says, so the prompt goes on waiting.
  local pid
  pid=$(xdotool getwindowpid "$window") || fail "the window names no process"
  kill -PIPE "$pid"
  kill -XFSZ "$pid"
  sleep 0.3
  kill -0 "$pid" 2>/dev/null || fail "SIGPIPE or SIGXFSZ ended the prompt"
  xdotool windowfocus --sync "$window" && xdotool key x
  expect_end_status 1
}

# As a desktop launcher starts it: standard input /dev/null, standard output a file.
start_as_launcher() {
  (cd "$work" && exec "$fieldmenu" "$@" </dev/null >"$work/stdout.log" 2>"$work/stderr.log") &
  program_pid=$!
}

run_launcher() {
  start_as_launcher
  box=$(find_window "fieldmenu error") || fail "no message box appeared"
  report=$(report_line "$work/stdout.log")
  xdotool windowfocus --sync "$box" || fail "could not focus the message box"
  sleep 0.2
  kill -0 "$program_pid" 2>/dev/null || fail "the program ended before the box was dismissed"
  xdotool key Return
  expect_end_status 1
  [ -n "$report" ] || fail "no report on standard output"
  # A truncated font, started with no more environment than a launcher gives: a box too.
  head -c 600 "$font" >"$work/scr13.fnt"
  (cd "$work" && exec env -i DISPLAY="$DISPLAY" HOME="$work" XDG_STATE_HOME="$XDG_STATE_HOME" \
    "$fieldmenu" </dev/null >"$work/stdout.log" 2>"$work/stderr.log") &
  program_pid=$!
  box=$(find_window "fieldmenu error") || fail "no message box appeared for a truncated font"
  report_line "$work/stdout.log" | grep -q "^Input past end of file " ||
    fail "the report was not the truncated font's"
  xdotool windowfocus --sync "$box" && sleep 0.2 && xdotool key Return
  expect_end_status 1
  rm "$work/scr13.fnt"
  terminate_during_box
}

# A program waiting in its box still ends at once on SIGTERM, and its box goes with it.
terminate_during_box() {
  (cd "$work" && exec "$fieldmenu" </dev/null >"$work/stdout.log" 2>"$work/stderr.log") &
  program_pid=$!
  find_window "fieldmenu error" >/dev/null || fail "no message box appeared for SIGTERM"
  kill -TERM "$program_pid"
  local deadline=$((SECONDS + wait_s))
  while kill -0 "$program_pid" 2>/dev/null; do
    [ $SECONDS -ge $deadline ] && fail "SIGTERM did not end the program in its message box"
    sleep 0.1
  done
  wait "$program_pid" 2>/dev/null
  program_pid=""
  while xwininfo -root -tree | grep -q '"fieldmenu error":'; do
    [ $SECONDS -ge $deadline ] && fail "the message box outlived the program"
    sleep 0.1
  done
}

# With no display, as from a session without one: one plain line on standard error before the
# report, whose line and status stay as they were.
run_no_display() {
  local expected_report=$'\r\nIllegal function call in module KELVAR   at address 0E2F:0105\r\n'
  local environment reason
  for environment in "" "DISPLAY=:none"; do
    (cd "$work" && exec env -i HOME="$work" $environment "$fieldmenu" </dev/null \
      >"$work/stdout.log" 2>"$work/stderr.log")
    status=$?
    [ "$status" -eq 1 ] || fail "with '$environment' the status was $status, not 1"
    printf '%s' "$expected_report" | cmp -s - "$work/stdout.log" ||
      fail "with '$environment' the report changed: $(cat -v "$work/stdout.log")"
    [ "$(wc -l <"$work/stderr.log")" -eq 1 ] ||
      fail "with '$environment' standard error was not one line: $(cat "$work/stderr.log")"
    reason=$(cat "$work/stderr.log")
    case "$environment" in
      "") [ "$reason" = "fieldmenu: cannot open a display: DISPLAY is not set" ] ;;
      *) [[ "$reason" == "fieldmenu: cannot open a display: "?* ]] ;;
    esac || fail "with '$environment' standard error was: $reason"
  done
}

# The X server stopped (SIGSTOP) as the program starts: a connection to it waits for an answer
# that never comes. After a few seconds that is a display that cannot be had, the same report and
# status as no display at all; and SIGTERM during the wait ends the program at once.
run_display_stopped() {
  local expected_report=$'\r\nIllegal function call in module KELVAR   at address 0E2F:0105\r\n'
  on_cleanup() { kill -CONT "$xvfb_pid" 2>/dev/null; }
  kill -STOP "$xvfb_pid"
  (cd "$work" && exec "$fieldmenu" </dev/null >"$work/stdout.log" 2>"$work/stderr.log") &
  program_pid=$!
  expect_end_status 1
  [ "$(cat "$work/stderr.log")" = "fieldmenu: cannot open a display: the X display at DISPLAY=$DISPLAY does not answer" ] ||
    fail "standard error was: $(cat "$work/stderr.log")"
  printf '%s' "$expected_report" | cmp -s - "$work/stdout.log" ||
    fail "the report changed: $(cat -v "$work/stdout.log")"
  (cd "$work" && exec "$fieldmenu" </dev/null >"$work/stdout.log" 2>"$work/stderr.log") &
  program_pid=$!
  sleep 0.5
  expect_stop_within_ms 100 143
  kill -CONT "$xvfb_pid"
}

# The window's own wait for a key sleeps in the idle wait, which a stop request ends at once; the
# second run is in a window for the figure (see expect_stop_within_ms).
run_no_box() {
  local run
  for run in key stop; do
    if [ "$run" = key ]; then start_as_launcher; else start_as_launcher --window; fi
    window=$(find_window "$window_title") || fail "no fieldmenu window appeared"
    wait_for_line "$work/stdout.log" ' in module KELVAR ' "no report on standard output"
    "$failure_picture" "$work/expected.png" "$(report_line "$work/stdout.log")" prompt ||
      fail "failure-picture failed"
    # The prompt is drawn only once the box has failed, just before the window's wait.
    if [ "$run" = key ]; then
      expect_screen expected
      xdotool windowfocus --sync "$window" && xdotool key x
      expect_end_status 1
    else
      e2e_grab=window expect_screen expected
      expect_stop_within_ms 100 1
    fi
  done
}

start_xvfb
run_scenario
