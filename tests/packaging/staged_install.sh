#!/usr/bin/env bash
# A staged install (DESTDIR, a prefix of its own) holds every installed file and no other (none of
# the window's without it), the desktop entry starts the staged program, and its
# fieldmenu-replay, run from a folder with no font, finds the staged font from its own location
# and draws the same picture as the build tree's; without that font it names every place it
# searched.
#
#   staged_install.sh BUILD_DIR BUILD_TREE_REPLAY FONT APP_ID
set -uo pipefail
build=$1 replay=$2 font=$3 app_id=$4

work=$(mktemp -d "${TMPDIR:-/tmp}/fieldmenu-stage.XXXXXX")
work=$(cd "$work" && pwd -P)
trap 'rm -rf "$work"' EXIT
fail() { echo "staged install: $*"; exit 1; }

prefix=/opt/fieldmenu
DESTDIR="$work/stage" cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 ||
  { cat "$work/install.log"; fail "cmake --install failed"; }
root=$work/stage$prefix

# Exactly these files and no others: a build without the window installs nothing that only the
# window program uses.
expected="games/fieldmenu-replay share/fieldmenu/scr13.fnt share/man/man6/fieldmenu-replay.6.gz
share/doc/fieldmenu/README.md share/doc/fieldmenu/copyright share/doc/fieldmenu/changelog.gz"
with_window=false
[ -x "$build/fieldmenu" ] && with_window=true
if $with_window; then
  expected="$expected games/fieldmenu share/man/man6/fieldmenu.6.gz
share/doc/fieldmenu/fieldmenu.conf.example share/applications/$app_id.desktop
share/metainfo/$app_id.metainfo.xml"
  for size in 16 32 48 64 128 256; do
    expected="$expected share/icons/hicolor/${size}x${size}/apps/$app_id.png"
  done
fi
installed=$(cd "$root" && find . -type f | sed 's|^\./||' | sort)
wanted=$(tr -s ' \n' '\n' <<<"$expected" | sort)
[ "$installed" = "$wanted" ] ||
  fail "installed files differ from the expected (< installed, > expected):
$(diff <(printf '%s\n' "$installed") <(printf '%s\n' "$wanted") | grep '^[<>]')"

if $with_window; then
  grep -qx "Exec=$prefix/games/fieldmenu" "$root/share/applications/$app_id.desktop" ||
    fail "the desktop entry does not start $prefix/games/fieldmenu"
  for size in 16 32 48 64 128 256; do
    icon=$root/share/icons/hicolor/${size}x${size}/apps/$app_id.png
    # The PNG header's width and height, big-endian at bytes 16 and 20.
    read -r width height < <(od -An -tu1 -j16 -N8 "$icon" |
      awk '{ print $1 * 16777216 + $2 * 65536 + $3 * 256 + $4, $5 * 16777216 + $6 * 65536 + $7 * 256 + $8 }')
    [ "$width $height" = "$size $size" ] || fail "the ${size}x${size} icon is ${width}x$height"
  done
fi

# The user's and the system's data folders exist but hold no font, so only the staged one can
# be found.
mkdir -p "$work/elsewhere" "$work/home-data" "$work/system-data" "$work/tree"
export XDG_DATA_HOME=$work/home-data XDG_DATA_DIRS=$work/system-data
keys='5225+2552+'
(cd "$work/elsewhere" && printf '%s' "$keys" |
  "$root/games/fieldmenu-replay" staged.png >"$work/out" 2>"$work/err")
status=$?
[ "$status" -eq 0 ] || fail "the staged fieldmenu-replay ended with $status: $(cat "$work/out" "$work/err")"
[ -s "$work/err" ] && fail "the staged fieldmenu-replay complained: $(cat "$work/err")"
cp "$font" "$work/tree/scr13.fnt"
(cd "$work/tree" && printf '%s' "$keys" | "$replay" expected.png) || fail "the build tree's replay failed"
cmp -s "$work/elsewhere/staged.png" "$work/tree/expected.png" ||
  fail "the staged program drew a different picture"

rm "$root/share/fieldmenu/scr13.fnt"
(cd "$work/elsewhere" && printf '+' | "$root/games/fieldmenu-replay" none.png >"$work/out" 2>"$work/err")
status=$?
[ "$status" -eq 1 ] || fail "without a font the staged replay ended with $status"
grep -q "^File not found in module KELVAR " "$work/out" || fail "no report: $(cat "$work/out")"
expected="fieldmenu-replay: scr13.fnt not found in $work/elsewhere/, $root/share/fieldmenu/, $work/home-data/fieldmenu/, $work/system-data/fieldmenu/"
[ "$(cat "$work/err")" = "$expected" ] ||
  fail "standard error was \"$(cat "$work/err")\", expected \"$expected\""
echo "staged install: passed"
