# shellcheck shell=bash
# Sourced by the measuring scripts: an Xvfb display of their own. Xvfb picks a free number itself
# and writes it to the descriptor -displayfd names once it listens, so no number is guessed and no
# other user's server is met.
#
#   start_private_xvfb SIZE FOLDER   sets DISPLAY and xvfb_pid; FOLDER keeps xvfb.log; fails when
#                                    no display comes within ten seconds
start_private_xvfb() {
  local size=$1 folder=$2 number=""
  : >"$folder/xvfb.display"
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset 3>"$folder/xvfb.display" \
    >"$folder/xvfb.log" 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 200); do
    read -r number <"$folder/xvfb.display" || true
    [ -n "$number" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.05
  done
  [ -n "$number" ] || { echo "$(basename "$0"): Xvfb gave no display" >&2; return 1; }
  export DISPLAY=":$number"
  # The program prefers Wayland when it is there: this display must be the only one it sees.
  unset WAYLAND_DISPLAY
}
