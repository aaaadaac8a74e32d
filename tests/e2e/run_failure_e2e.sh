#!/usr/bin/env bash
# A failure a person can see: fieldmenu started with no font on a display of its own.
#
#   run_failure_e2e.sh terminal|launcher FIELDMENU SCREEN_COMPARE FAILURE_PICTURE
#
# terminal: started on a terminal, the window shows the report and the prompt over the cleared
#           picture, exactly as the built-in font draws them; a key in the window ends it, status 1.
# launcher: started as a desktop launcher starts it (standard input /dev/null, standard output a
#           file), a message box with the report appears; a key dismisses it, status 1; SIGTERM
#           ends a program waiting in its box, and the box with it.
# Exits 0 on success, 1 on a failure, 77 when a tool it needs is missing.
set -uo pipefail

scenario=$1 fieldmenu=$2 screen_compare=$3 failure_picture=$4
readonly wait_s=10

for tool in xvfb-run Xvfb xdotool xwininfo xwd convert script timeout; do
  if ! command -v "$tool" >/dev/null; then
    echo "e2e failure: $tool is not installed (scripts/install-deps test installs it)"
    [ "${CI:-}" = true ] && exit 1
    exit 77
  fi
done

# A private display for the rest of the script.
if [ -z "${FIELDMENU_E2E_DISPLAY:-}" ]; then
  FIELDMENU_E2E_DISPLAY=1 exec xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp -noreset" \
    "$0" "$@"
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/fieldmenu-e2e-failure.XXXXXX")
export XDG_CONFIG_HOME="$work/config"  # no player's settings
program_pid=""
cleanup() {
  [ -n "$program_pid" ] && kill -KILL "$program_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "e2e failure $scenario: $*"
  for log in "$work"/*.log; do
    [ -s "$log" ] && { echo "--- $(basename "$log")"; tail -n 20 "$log"; }
  done
  exit 1
}

# The id of the top-level window named exactly `name`, once it is shown.
find_window() {
  local name=$1 deadline=$((SECONDS + wait_s)) id
  while :; do
    id=$(xwininfo -root -tree | awk -v name="\"$name\":" 'index($0, " " name " ") { print $1; exit }')
    [ -n "$id" ] && { echo "$id"; return 0; }
    [ $SECONDS -ge $deadline ] && return 1
    sleep 0.1
  done
}

expect_screen() {
  local expected=$1 deadline=$((SECONDS + wait_s))
  while :; do
    xwd -root -silent | convert xwd:- "$work/screen.png" 2>>"$work/grab.log" &&
      "$screen_compare" "$work/screen.png" "$expected" 2>"$work/compare.log" && return 0
    [ $SECONDS -ge $deadline ] && fail "the screen never showed $(basename "$expected")"
    sleep 0.1
  done
}

expect_end_status_1() {
  local deadline=$((SECONDS + wait_s))
  while kill -0 "$program_pid" 2>/dev/null; do
    [ $SECONDS -ge $deadline ] && fail "the program did not end"
    sleep 0.05
  done
  wait "$program_pid"
  local status=$?
  program_pid=""
  [ "$status" -eq 1 ] || fail "the program ended with status $status"
}

report_line() {  # the report as the program printed it, without its line breaks
  tr -d '\r' <"$1" | grep -m1 ' in module KELVAR ' || fail "no report in $(basename "$1")"
}

run_terminal() {
  # `script` gives the program a terminal of its own for standard input and output.
  (cd "$work" && exec script -qefc "$fieldmenu" "$work/terminal.log" </dev/null >/dev/null 2>&1) &
  program_pid=$!
  window=$(find_window fieldmenu) || fail "no fieldmenu window appeared"
  local deadline=$((SECONDS + wait_s))
  until grep -q "Hit any key" "$work/terminal.log" 2>/dev/null; do
    [ $SECONDS -ge $deadline ] && fail "no prompt on the terminal"
    sleep 0.05
  done
  "$failure_picture" "$work/expected.png" "$(report_line "$work/terminal.log")" prompt ||
    fail "failure-picture failed"
  expect_screen "$work/expected.png"
  sleep 0.5  # the prompt's pause, after which keys count
  xdotool windowfocus --sync "$window" && xdotool key x
  expect_end_status_1
}

run_launcher() {
  (cd "$work" && exec "$fieldmenu" </dev/null >"$work/stdout.log" 2>"$work/stderr.log") &
  program_pid=$!
  box=$(find_window "fieldmenu error") || fail "no message box appeared"
  report=$(report_line "$work/stdout.log")
  xdotool windowfocus --sync "$box" || fail "could not focus the message box"
  sleep 0.2
  kill -0 "$program_pid" 2>/dev/null || fail "the program ended before the box was dismissed"
  xdotool key Return
  expect_end_status_1
  [ -n "$report" ] || fail "no report on standard output"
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

case "$scenario" in
  terminal) run_terminal ;;
  launcher) run_launcher ;;
  *) fail "unknown scenario $scenario" ;;
esac
echo "e2e failure $scenario: passed on $DISPLAY"
