#!/usr/bin/env bash
# Brings the page in build/web/ up to date (scripts/build-web, which does nothing when it already
# is) and runs its browser test against the replay tool.
#
#   run_web_test.sh SOURCE_DIR REPLAY HELP_PICTURE
#
# Exits 0 on success, 1 on a failure, 77 when a tool it needs is missing.
set -uo pipefail

source_dir=$1 replay=$2 help_picture=$3

missing() {
  echo "e2e web: $1"
  # CI has run install-deps and npm ci, so a missing tool there is a broken install step.
  [ "${CI:-}" = true ] && exit 1
  exit 77
}

for tool in emcmake node terser chromium; do
  command -v "$tool" >/dev/null || missing "$tool is not installed (scripts/install-deps installs it)"
done
[ -d /usr/share/nodejs/acorn ] || missing "node-acorn is not installed (scripts/install-deps installs it)"
[ -d "$source_dir/node_modules/puppeteer-core" ] ||
  missing "puppeteer-core is not installed (run npm ci at $source_dir)"

log=$(mktemp "${TMPDIR:-/tmp}/fieldmenu-web-build.XXXXXX")
trap 'rm -f "$log"' EXIT
if ! "$source_dir/scripts/build-web" "${JOBS:-4}" >"$log" 2>&1; then
  echo "e2e web: the page did not build"
  tail -n 30 "$log"
  exit 1
fi
node "$source_dir/tests/web/page_test.mjs" "$source_dir/build/web" "$replay" "$source_dir/scr13.fnt" \
  "$help_picture"
