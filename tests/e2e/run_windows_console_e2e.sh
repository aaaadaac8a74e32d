#!/usr/bin/env bash
# The Windows programs under Wine as a player in a console or a script uses them, no display.
#
#   run_windows_console_e2e.sh SCENARIO REPLAY_EXE FIELDMENU_EXE LINUX_REPLAY CONSOLE_EVENTS FONT
#
# names:   the replay's picture, state, narration, GIF and frames folder, all named in three
#          scripts, are byte-identical to the Linux replay's, and a refusal naming such a path says
#          it as Linux does (the path's separator aside); a missing folder is refused in the
#          system's own words, with the code after them.
# console: on a console (Wine's own, on a pseudo-terminal) a message naming such a path reads
#          right, and the console's output code page is the same after the program as before.
# ctrl-c:  Ctrl+C (console-events sends the console's event) ends a replay waiting for keys, and
#          nothing of its outputs is left: no temporary, no staged frame, no folder it made.
# settings: a bad line in %APPDATA%\fieldmenu\fieldmenu.conf (keys redirected, so no box): status
#          2 and the line on standard error names the file as Windows writes its path.
# help:    fieldmenu.exe --help names the Windows places of the settings file, the window's memory
#          and the screenshots, and Windows' voices for --speech-voice, and none of Linux's.
# WINEPREFIX names the Wine prefix to use. Exits 0 on success, 1 on a failure, 77 when a tool it
# needs is missing.
set -uo pipefail

scenario=$1 replay_exe=$2 fieldmenu_exe=$3 linux_replay=$4 console_events=$5 font=$6
e2e_label="e2e windows console"
source "$(dirname "$0")/e2e_lib.sh"
require_tools scripts/install-deps script timeout cmp /usr/lib/wine/wine64
make_work fieldmenu-e2e-windows-console "$font"
: "${WINEPREFIX:?WINEPREFIX names the Wine prefix}"
export WINEPREFIX WINEDEBUG=-all
# Wine started as every test starts it (scripts/run-under-wine says why).
wine=$(cd "$(dirname "$0")/../.." && pwd)/scripts/run-under-wine
readonly wine
# Wine's session (its server) outlives its programs a while, and keeps the display it started
# without: ended with each scenario, so the window tests after it start one of their own.
on_cleanup() {
  /usr/lib/wine/wineserver -k 2>/dev/null
  /usr/lib/wine/wineserver -w 2>/dev/null
}

name=$(printf 'kuv\303\244t-\303\237-\346\227\245\346\234\254')

# What a console shows, its cursor moves and colours left out, and the spaces too: Wine's console
# draws some spaces by moving the cursor over them.
on_console() {
  script -q -e -c "$1" /dev/null | sed 's/\x1b\[[?0-9;]*[a-zA-Z]//g' | tr -d '\r '
}

run_names() {
  mkdir -p "$work/linux" "$work/windows"
  cp "$font" "$work/linux/scr13.fnt"
  cp "$font" "$work/windows/scr13.fnt"
  local outputs=(--frames "frames-$name" --state "state-$name.txt" --narration "speech-$name.txt"
    --gif "moving-$name.gif" "picture-$name.png")
  (cd "$work/linux" && printf '2265+2' | "$linux_replay" "${outputs[@]}") ||
    fail "the Linux replay failed"
  (cd "$work/windows" && printf '2265+2' | "$wine" "$replay_exe" "${outputs[@]}") ||
    fail "the Windows replay failed"
  local file count=0
  while IFS= read -r file; do
    cmp -s "$work/linux/$file" "$work/windows/$file" || fail "$file differs from the Linux replay's"
    count=$((count + 1))
  done < <(cd "$work/linux" && find . -type f ! -name scr13.fnt | sort)
  [ "$(cd "$work/linux" && find . | sort)" = "$(cd "$work/windows" && find . | sort)" ] ||
    fail "the two replays left different files"
  [ "$count" -ge 8 ] || fail "only $count files were compared"
  mkdir -p "$work/linux/bad-$name/00001.png" "$work/windows/bad-$name/00001.png"
  local linux windows
  linux=$(cd "$work/linux" && printf '2' | "$linux_replay" --frames "bad-$name" o.png 2>&1)
  windows=$(cd "$work/windows" && printf '2' | "$wine" "$replay_exe" --frames "bad-$name" o.png 2>&1)
  [ "$windows" = "${linux/\/00001.png/\\00001.png}" ] ||
    fail "the refusal said: $windows; on Linux: $linux"
  # Where Linux gives strerror's words, Windows gives its own: on one line, the code after them.
  windows=$(cd "$work/windows" && printf '2' | "$wine" "$replay_exe" "missing-$name\\o.png" 2>&1)
  local said="fieldmenu-replay: cannot write missing-$name\\o.png: "
  if [[ "$windows" != "$said"?*" (267)" || "$windows" == *$'\r'* || "$windows" == *"error 267"* ]]
  then
    fail "a missing folder's refusal said: $windows"
  fi
  echo "$e2e_label names: $count files byte-identical; a missing folder: ${windows#"$said"}"
}

run_console() {
  local shown
  shown=$(cd "$work" && on_console "'$wine' '$console_events' none 0 '$replay_exe' \
    --font 'font-$name.fnt' o.png </dev/null")
  grep -qF "fontfilefont-$name.fnt:Filenotfound" <<<"$shown" ||
    fail "the console showed: $shown"
  local before after
  before=$(sed -n 's/^pagebefore//p' <<<"$shown")
  after=$(sed -n 's/^pageafter//p' <<<"$shown")
  if [ -z "$before" ] || [ "$before" != "$after" ]; then
    fail "the console's code page was $before before, $after after"
  fi
  grep -q '^status1$' <<<"$shown" || fail "the replay did not end with status 1: $shown"
  echo "$e2e_label console: the name read right, code page $before kept"
}

run_ctrl_c() {
  # In a folder of its own: Wine writes menu entries under the XDG folders, beside it.
  local run="$work/run"
  mkdir "$run"
  mkfifo "$run/keys"
  # The keys' writer stays ten seconds: a replay still running then ran out of keys, not Ctrl+C.
  (printf '2265' && sleep 10) >"$run/keys" &
  # Ctrl+C once the four keys' frames are staged (the file "now" says so), while keys may follow.
  (
    deadline=$((SECONDS + wait_s))
    until [ "$(find "$run/new-$name" -path '*/.replay-*/*.png' 2>/dev/null | wc -l)" -eq 4 ]; do
      [ $SECONDS -ge $deadline ] && break
      sleep 0.05
    done
    : >"$work/now"
  ) &
  local start=$SECONDS shown
  shown=$(cd "$run" && on_console "'$wine' '$console_events' ctrl-c ../now '$replay_exe' \
    --font ../scr13.fnt --frames 'new-$name/frames' --state s.txt o.png <keys")
  [ $((SECONDS - start)) -lt 9 ] || fail "the replay did not end on Ctrl+C: $shown"
  # Wine's own handling ends a program on Ctrl+C with status 0, where Windows gives 0xC000013A.
  grep -qE '^status(0|C000013A)$' <<<"$shown" || fail "the replay ended so: $shown"
  local left
  left=$(cd "$run" && find . ! -name . ! -name keys)
  [ -z "$left" ] || fail "Ctrl+C left: $left"
}

run_settings() {
  local folder
  folder=$(echo "$WINEPREFIX"/drive_c/users/*/AppData/Roaming)
  [ -d "$folder" ] || fail "the prefix has no AppData\\Roaming"
  mkdir -p "$folder/fieldmenu"
  printf 'fullscreen = no\nscale = 40\n' >"$folder/fieldmenu/fieldmenu.conf"
  local user status=0
  user=$(basename "$(dirname "$(dirname "$folder")")")
  (cd "$work" && printf '+' | "$wine" "$fieldmenu_exe" >"$work/stdout.log" 2>"$work/stderr.log") ||
    status=$?
  rm -r "$folder/fieldmenu"
  [ "$status" -eq 2 ] || fail "a bad settings line ended the program with status $status, not 2"
  local expected="fieldmenu: C:\\users\\$user\\AppData\\Roaming\\fieldmenu\\fieldmenu.conf:2: bad value"
  grep -qiF "$expected '40' for --scale" "$work/stderr.log" ||
    fail "standard error was: $(cat "$work/stderr.log")"
}

run_help() {
  local help
  help=$("$wine" "$fieldmenu_exe" --help) || fail "--help failed"
  local place
  for place in '%APPDATA%\fieldmenu\fieldmenu.conf' '%LOCALAPPDATA%\fieldmenu\window' \
    'fieldmenu in the Pictures folder'; do
    grep -qF "$place" <<<"$help" || fail "--help does not name $place"
  done
  grep -qE 'XDG_|~/' <<<"$help" && fail "--help names a Linux place: $(grep -E 'XDG_|~/' <<<"$help")"
  grep -qE 'spd-say|speech server' <<<"$help" &&
    fail "--help names Linux's speech server: $(grep -E 'spd-say|speech server' <<<"$help")"
  grep -qF 'Windows voice' <<<"$help" || fail "--help does not say which voices --speech-voice takes"
  [[ "$help" == *$'\r'* ]] && fail "--help has a carriage return"
  return 0
}

# No display here, so not e2e_lib's run_scenario, which names one.
"run_${scenario//-/_}" && echo "$e2e_label $scenario: passed"
