#!/usr/bin/env bash
# Runs one Windows program under Wine on a display and in a prefix of its own:
# its own Xvfb at the given depth, its own copy of the template prefix of the
# given kind (win64 or win32) with its own Wine server, started detached.
# Tests that run this way run side by side with the others: nothing they
# click can land on another test's window, and no message of theirs waits on
# another test's program (a Wine server delivers a prefix's messages to every
# program of that prefix, held ones too). It fails before the program starts
# when the prefix is not of the kind named.
#   wine-own-display.sh KIND DEPTH WORK_FOLDER PROGRAM [ARGUMENTS...]
set -euo pipefail
kind=$1
depth=$2
mkdir -p "$3"
work=$(cd "$3" && pwd)
shift 3
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

unset DISPLAY WINEPREFIX VARNWICK_WINEPREFIX
export VARNWICK_WINEARCH=$kind
source "$root/scripts/wine-env.sh"
copy=$work/prefix
cleanup() {
  xvfb_stop
  rm -rf "$copy"
}
trap cleanup EXIT
wine_use_copy "$copy"
xvfb_start "$depth"
wine_server_start
wine "$@"
