#!/usr/bin/env bash
# scripts/check-asyncify on a small advice: a function instrumented for a call through a pointer
# passes only when one of the two lists names it, and a list's name the advice no longer shows
# fails too.
set -uo pipefail
check=$1/scripts/check-asyncify
command -v node >/dev/null || { echo "node is not installed"; exit 77; }
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cat >"$dir/advice" <<'ADVICE'
[asyncify] PageWaitForEvent is an import that can change the state
[asyncify] PumpDisplay\28bool\29 can change the state due to initial scan
[asyncify] fflush can change the state due to initial scan
[asyncify] dynCall_vi can change the state due to initial scan
[asyncify] WaitForKey\28\29 can change the state due to PumpDisplay\28bool\29
[asyncify] fflush is in the remove-list, ignore
ADVICE
failures=0
# expected status, the waits list, the remove list, what the case shows
while IFS='|' read -r expected waits remove what; do
  echo "$waits" >"$dir/waits.json"
  echo "$remove" >"$dir/remove.json"
  "$check" "$dir/advice" "$dir/waits.json" "$dir/remove.json" 2>"$dir/err"
  status=$?
  if [ "$status" != "$expected" ]; then
    echo "FAIL ($what): status $status, expected $expected"
    cat "$dir/err"
    failures=$((failures + 1))
  fi
done <<'CASES'
0|["PumpDisplay(bool)", "dynCall_*"]|["fflush"]|every pointer call named, a pattern for many
1|["dynCall_*"]|["fflush"]|a pointer call named in neither list
1|["PumpDisplay(bool)", "dynCall_*", "WaitForKey()"]|["fflush"]|a waiting entry that calls no pointer
1|["PumpDisplay(bool)", "dynCall_*"]|["fflush", "printf_core"]|a remove entry matching nothing
CASES
: >"$dir/empty"
"$check" "$dir/empty" "$dir/waits.json" "$dir/remove.json" 2>/dev/null && {
  echo "FAIL: an empty advice passed"
  failures=$((failures + 1))
}
[ "$failures" = 0 ]
