# What every end-to-end script needs around its scenarios: its tools, a work folder that goes
# away, a display of its own, the program started in its window, pictures to compare with the
# screen and the program's end. Sourced by the run_*_e2e.sh scripts, which set before sourcing:
#
#   e2e_label  how its messages begin, e.g. "e2e window"
#   scenario   the scenario it runs, named in every failure
#
# and may set e2e_grab=xwd where ImageMagick's import is not among its tools, or e2e_grab=window to
# take only the program's window (one started with --window).

# How long to wait for a window, for the picture to settle and for the program's end.
readonly wait_s=10

e2e_grab=${e2e_grab:-import}
work="" xvfb_pid="" program_pid="" status=""

# Exits 77 when a tool is missing, so that ctest reports a skip: a machine without the tools
# cannot run the test. The first argument names what installs them.
require_tools() {
  local installer=$1 tool
  shift
  for tool in "$@"; do
    if ! command -v "$tool" >/dev/null; then
      echo "$e2e_label: $tool is not installed ($installer installs it)"
      # CI has run install-deps, so a missing tool there is a broken install step, not a skip.
      [ "${CI:-}" = true ] && exit 1
      exit 77
    fi
  done
}

# Runs the calling script again under xvfb-run with a screen of the given size, so the rest of
# it has a private display; $e2e_server_args, when set, go to the server too. Before make_work:
# exec skips the EXIT trap and would leave the folder.
use_xvfb_run() {
  local size=$1
  shift
  if [ -z "${FIELDMENU_E2E_DISPLAY:-}" ]; then
    FIELDMENU_E2E_DISPLAY=1 exec xvfb-run -a \
      -s "-screen 0 ${size}x24 -nolisten tcp -noreset ${e2e_server_args:-}" "$0" "$@"
  fi
}

# A fresh folder for the program, its logs and pictures, removed at the end whatever happens;
# with the font in it when one is given. The settings file is the test's own: none unless a
# scenario writes one.
make_work() {
  local prefix=$1 font=${2:-}
  work=$(mktemp -d "${TMPDIR:-/tmp}/$prefix.XXXXXX")
  [ -n "$font" ] && cp "$font" "$work/scr13.fnt"
  export XDG_CONFIG_HOME="$work/config"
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
  echo "$e2e_label $scenario: $*"
  for log in "$work"/*.log; do
    [ -s "$log" ] && { echo "--- $(basename "$log")"; tail -n 20 "$log" | cat -v; }
  done
  exit 1
}

# A display number of our own: a random one from 97 up, another when it is taken. A script that
# kills the server itself needs its pid, which xvfb-run does not give.
start_xvfb() {
  local attempt number tries
  for attempt in 1 2 3 4 5 6 7 8 9 10; do
    number=$((97 + RANDOM % 800))
    [ -e "/tmp/.X$number-lock" ] && continue
    Xvfb ":$number" -screen 0 1280x1024x24 -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    for tries in $(seq 50); do
      # Another session's server may have taken the number first: the display's lock file
      # names the server that holds it.
      if xdpyinfo -display ":$number" >/dev/null 2>&1 &&
        [ "$(tr -d ' \n' <"/tmp/.X$number-lock" 2>/dev/null)" = "$xvfb_pid" ]; then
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

# The program in the work folder with the given arguments, standard input a character device
# (/dev/null), so that its keys come from the window; leaves the focused window's id in $window.
start_program() {
  (cd "$work" && exec "$fieldmenu" "$@" </dev/null >"$work/stdout.log" 2>"$work/stderr.log") &
  program_pid=$!
  window=$(timeout "$wait_s" xdotool search --sync --onlyvisible --name '^fieldmenu$' | head -n 1)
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
  (cd "$work" && printf '%s' "$keys" | "$replay" "$work/$name.png" >/dev/null 2>>"$work/replay.log") ||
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
    grab_screen && "$screen_compare" "$work/screen.png" "$work/$name.png" 2>"$work/compare.log" &&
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
expect_stop_within_ms() {
  local limit_ms=$1 wanted=$2 start_ns elapsed_ms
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
    fail "the program ended $elapsed_ms ms after SIGTERM, not within $limit_ms ms"
  echo "$e2e_label $scenario: ended $elapsed_ms ms after SIGTERM"
}

# The menu itself never writes to standard output; only a failure's report goes there.
expect_no_stdout() {
  [ -s "$work/stdout.log" ] && fail "the program wrote to standard output"
  return 0
}

# Runs the scenario's run_ function (modern-keys: run_modern_keys) and says it passed.
run_scenario() {
  local function="run_${scenario//-/_}"
  declare -F "$function" >/dev/null || fail "unknown scenario $scenario"
  "$function"
  echo "$e2e_label $scenario: passed on $DISPLAY"
}
