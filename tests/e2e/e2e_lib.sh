# shellcheck shell=bash
# What every end-to-end script needs around its scenarios: its tools, a work folder that goes
# away, a display of its own, the program started in its window, pictures to compare with the
# screen and the program's end. Sourced by the run_*_e2e.sh scripts, which set before sourcing:
#
#   e2e_label  how its messages begin, e.g. "e2e window"
#   scenario   the scenario it runs, named in every failure
#
# and may set e2e_grab=xwd where ImageMagick's import is not among its tools, or e2e_grab=window to
# take only the program's window (one started with --window).

# How long to wait for a window, for the picture to settle and for the program's end: a deadline
# for something that must come, never a time anything is expected to take. A sanitizer build's
# tests set e2e_wait_s longer: its program starts several times slower, more so on a busy machine.
readonly wait_s=${e2e_wait_s:-10}
# The window's title, which carries a hint of the keys; read by the sourcing scripts.
# shellcheck disable=SC2034
readonly window_title="fieldmenu: 8 2 4 6 move, 5 choose, + back, F1 help"

e2e_grab=${e2e_grab:-import}
work="" xvfb_pid="" program_pid="" status=""

# Exits 77 when a tool is missing, so that ctest reports a skip: a machine without the tools
# cannot run the test. The first argument names what installs them.
require_tools() {
  local installer=$1 tool
  shift
  for tool in "$@"; do
    if ! command -v "$tool" >/dev/null; then
      echo "${e2e_label:?}: $tool is not installed ($installer installs it)"
      # CI has run install-deps, so a missing tool there is a broken install step, not a skip.
      [ "${CI:-}" = true ] && exit 1
      exit 77
    fi
  done
}

# A fresh folder for the program, its logs and pictures, removed at the end whatever happens;
# with the font in it when one is given. The settings file and the window's state are the test's
# own: none unless a scenario writes one.
make_work() {
  local prefix=$1 font=${2:-}
  work=$(mktemp -d "${TMPDIR:-/tmp}/$prefix.XXXXXX")
  [ -n "$font" ] && cp "$font" "$work/scr13.fnt"
  export XDG_CONFIG_HOME="$work/config"
  # The window's remembered size and place too: none from an earlier run, none left for the next.
  export XDG_STATE_HOME="$work/state"
  # The program prefers Wayland when it is there: the test's display must be the only one it sees.
  unset WAYLAND_DISPLAY
  trap cleanup EXIT
}

# A script with more to undo (an open pipe, say) defines on_cleanup. A program that may be stuck
# where TERM does not reach it sets program_stop=KILL.
cleanup() {
  declare -F on_cleanup >/dev/null && on_cleanup
  [ -n "$program_pid" ] && kill "-${program_stop:-TERM}" "$program_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}

# The logs' last lines go with the failure, since the work folder does not outlive the test;
# cat -v keeps a terminal's control bytes from garbling ctest's output.
fail() {
  show_failure "$@"
  exit 1
}

# A time limit overrun: the scenario is run again from the start (see the end of this file).
fail_over_limit() {
  show_failure "$@"
  exit "$over_limit_status"
}

show_failure() {
  echo "${e2e_label:?} ${scenario:?}: $*"
  for log in "$work"/*.log; do
    [ -s "$log" ] && { echo "--- $(basename "$log")"; tail -n 20 "$log" | cat -v; }
  done
}

# Waits until FILE holds a line matching PATTERN (grep's), failing with WHAT after wait_s seconds.
wait_for_line() {
  local file=$1 pattern=$2 what=$3 deadline=$((SECONDS + wait_s))
  until grep -q -- "$pattern" "$file" 2>/dev/null; do
    [ $SECONDS -ge $deadline ] && fail "$what"
    sleep 0.05
  done
}

# A display of our own, of the given size (1280x1024 by default). Xvfb picks a free number
# itself and writes it to the descriptor -displayfd names once it listens, so no number is
# guessed and no other user's server is met. A script that kills the server needs its pid.
start_xvfb() {
  local size=${1:-1280x1024} number="" deadline=$((SECONDS + wait_s))
  : >"$work/display"
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset ${e2e_server_args:-} \
    3>"$work/display" \
    >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  while :; do
    read -r number <"$work/display"
    [ -n "$number" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || fail "Xvfb did not start"
    [ $SECONDS -ge $deadline ] && fail "Xvfb gave no display number"
    sleep 0.05
  done
  export DISPLAY=":$number"
}

# The program in the work folder with the given arguments, standard input a character device
# (/dev/null), so that its keys come from the window; leaves the focused window's id in $window.
start_program() {
  (cd "$work" && exec "${fieldmenu:?}" "$@" </dev/null >"$work/stdout.log" 2>"$work/stderr.log") &
  program_pid=$!
  window=$(timeout "$wait_s" xdotool search --sync --onlyvisible --name '^fieldmenu: ' | head -n 1)
  [ -n "$window" ] || fail "no fieldmenu window appeared"
  timeout "$wait_s" xdotool windowfocus --sync "$window" || fail "could not focus the window"
}

# The id of the top-level window named exactly `name`, once it is shown; xdotool's search takes
# a pattern, and a window named "fieldmenu error" must not pass for "fieldmenu".
find_window() {
  local name=$1 deadline=$((SECONDS + wait_s)) id
  while :; do
    id=$(xwininfo -root -tree | awk -v name="\"$name\":" 'index($0, " " name " ") { print $1; exit }')
    [ -n "$id" ] && { echo "$id"; return 0; }
    [ $SECONDS -ge $deadline ] && return 1
    sleep 0.1
  done
}

# The replay tool's picture after the given key bytes, as $work/NAME.png.
expected_picture() {
  local name=$1 keys=$2
  (cd "$work" && printf '%s' "$keys" | "${replay:?}" "$work/$name.png" >/dev/null 2>>"$work/replay.log") ||
    fail "fieldmenu-replay failed for keys '$keys'"
}

grab_screen() {
  if [ "$e2e_grab" = xwd ]; then
    xwd -root -silent | convert xwd:- "$work/screen.png" 2>>"$work/grab.log"
  elif [ "$e2e_grab" = window ]; then
    xwd -id "$window" -silent | convert xwd:- "$work/screen.png" 2>>"$work/grab.log"
  else
    import -window root "$work/screen.png" 2>>"$work/grab.log"
  fi
}

# Waits until the screen shows $work/NAME.png; drawing runs at its own pace, so the screen is
# taken again until it matches or the wait is over.
expect_screen() {
  local name=$1 deadline=$((SECONDS + wait_s))
  while :; do
    grab_screen && "${screen_compare:?}" "$work/screen.png" "$work/$name.png" 2>"$work/compare.log" &&
      return 0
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

expect_end_status() {
  local wanted=$1
  wait_for_end
  [ "$status" -eq "$wanted" ] || fail "the program ended with status $status, not $wanted"
}

# Sends SIGTERM to the program, which must end within `limit_ms` with status `wanted`; says how long
# it took. Give the program --window for this: closing a full-screen window costs SDL about 110 ms
# more where no window manager answers it, a cost of the close, not of the wait being measured.
#
# A sanitizer build's program checks for leaks on its way out, which takes longer than the wait
# being measured (300 to 700 ms seen, more under load): its tests add a bound for that check in
# e2e_exit_check_ms, so that they still catch a program that does not end; the release build's
# tests hold the wait itself to its limit.
expect_stop_within_ms() {
  local limit_ms=$(($1 + ${e2e_exit_check_ms:-0})) wanted=$2 start_ns elapsed_ms
  start_ns=$(date +%s%N)
  kill -TERM "$program_pid"
  while kill -0 "$program_pid" 2>/dev/null; do
    elapsed_ms=$((($(date +%s%N) - start_ns) / 1000000))
    [ "$elapsed_ms" -gt $((wait_s * 1000)) ] && fail "the program did not end on SIGTERM"
    sleep 0.002
  done
  elapsed_ms=$((($(date +%s%N) - start_ns) / 1000000))
  wait "$program_pid"
  status=$?
  program_pid=""
  [ "$status" -eq "$wanted" ] || fail "the program ended with status $status, not $wanted"
  [ "$elapsed_ms" -le "$limit_ms" ] ||
    fail_over_limit "the program ended $elapsed_ms ms after SIGTERM, not within $limit_ms ms"
  echo "$e2e_label $scenario: ended $elapsed_ms ms after SIGTERM"
}

# The menu itself never writes to standard output; only a failure's report goes there.
expect_no_stdout() {
  [ -s "$work/stdout.log" ] && fail "the program wrote to standard output"
  return 0
}

# The count of presents since the window opened, as the test build's program writes it when asked
# on its FIFO (descriptor 7, opened by the script); its answer also says that every command
# written before has been run.
pad_presents() {
  local file="$work/presents" deadline=$((SECONDS + wait_s)) count
  rm -f "$file"
  printf 'presents %s\n' "$file" >&7
  until [ -s "$file" ]; do
    [ $SECONDS -ge $deadline ] && fail "the program did not answer 'presents'"
    sleep 0.01
  done
  read -r count <"$file"
  echo "$count"
}

# Runs the scenario's run_ function (modern-keys: run_modern_keys) and says it passed.
run_scenario() {
  local function="run_${scenario//-/_}"
  declare -F "$function" >/dev/null || fail "unknown scenario $scenario"
  "$function"
  echo "$e2e_label $scenario: passed on $DISPLAY"
}

# A limit of a few tens of milliseconds tells a wait that a signal ends from one that sleeps on,
# but a machine busy with other work overruns it now and then. A scenario that overran a limit is
# run again, whole and fresh, up to three times: a program that really is slow overruns each time,
# while one late wake-up is not taken for a fault. Anything else failing fails at once.
readonly over_limit_status=3
if [ -z "${e2e_attempt:-}" ]; then
  for e2e_attempt in 1 2 3; do
    e2e_attempt=$e2e_attempt "$BASH" "$0" "$@"
    attempt_status=$?
    [ "$attempt_status" -eq "$over_limit_status" ] || exit "$attempt_status"
    echo "$e2e_label $scenario: over a time limit in attempt $e2e_attempt of 3"
  done
  exit 1
fi
