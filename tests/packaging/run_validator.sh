#!/usr/bin/env bash
# Runs one validator of the installed data files, or exits 77 (skipped) when it is not installed.
#
#   run_validator.sh TOOL ARGS...
set -uo pipefail
tool=$1
if ! command -v "$tool" >/dev/null; then
  echo "$tool is not installed (scripts/install-deps test installs it)"
  # CI has run install-deps, so a missing tool there is a broken install step, not a skip.
  [ "${CI:-}" = true ] && exit 1
  exit 77
fi
exec "$@"
