#!/usr/bin/env bash
# scripts/compare-replay's one second run: a new run that fails with the text COMPARE_RERUN_ON names
# is made once more, and the output says so; a second such failure, any other failure, or that
# text while the variable is not set counts as a difference.
#
#   compare_replay_test.sh REPLAY FONT
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
replay=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$2" "$work/scr13.fnt"
readonly wine_line="wine: failed to map the shared user data: c0000018"
failed=0

# The new build: its first FAILS runs end with status 1 and MESSAGE, the others are the replay.
make_new() {  # make_new FAILS MESSAGE
  rm -f "$work/starts"
  cat >"$work/new" <<END
#!/bin/sh
echo >>"$work/starts"
[ "\$(wc -l <"$work/starts")" -gt $1 ] || { echo "$2" >&2; exit 1; }
exec "$replay" "\$@"
END
  chmod +x "$work/new"
}

check() {  # check CASE FAILS MESSAGE RERUN_ON DIFFERING SECOND_RUNS
  make_new "$2" "$3"
  local output status
  output=$(cd "$work" && COMPARE_RERUN_ON=$4 "$root/scripts/compare-replay" "$replay" "$work/new" \
    2 2>&1)
  status=$?
  local announced summary
  announced=$(grep -c "^script 0 (seed 100000): the new run did not start, run once more: $3\$" \
    <<<"$output")
  # The summary counts the second runs too, and shows that both builds ran.
  summary="^compare-replay: 2 scripts, [0-9]+ frames \(final pictures included\), $5 differing"
  [ "$6" -gt 0 ] && summary+="; new runs that did not start, made once more: $6"
  if [ "$status" != "$(($5 > 0))" ] || [ "$announced" != "$6" ] ||
    ! grep -qE "$summary\$" <<<"$output"; then
    echo "FAIL $1: status $status, $announced lines of a second run (wanted $6):"
    printf '%s\n' "$output" | sed 's/^/  /'
    failed=1
  else
    echo "ok   $1"
  fi
}

#     case                          fails message             rerun on      differing runs
check "one failed start"            1     "$wine_line"        "$wine_line"  0      1
check "a second failed start"       2     "$wine_line"        "$wine_line"  1      1
check "a failure of the program"    1     "cannot write o.png" "$wine_line" 1      0
check "no text named"               1     "$wine_line"        ""            1      0
exit $failed
