#!/usr/bin/env bash
# Runs one Windows program under Wine on a display and in a prefix of its own:
# its own Xvfb at the given depth, its own copy of the prepared prefix with its
# own Wine server, started detached. Tests that run this way run side by side
# with the others: nothing they click can land on another test's window, and
# no message of theirs waits on another test's program (a Wine server delivers
# a prefix's messages to every program of that prefix, held ones too).
#   wine-own-display.sh DEPTH WORK_FOLDER PROGRAM [ARGUMENTS...]
set -euo pipefail
depth=$1
mkdir -p "$2"
work=$(cd "$2" && pwd)
shift 2
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# A quiet copy of the caller's prefix serves as the template; the live one
# may be changing under the other tests.
template=${VARNWICK_WINE_TEMPLATE:-${WINEPREFIX:-${VARNWICK_WINEPREFIX:-$root/build/wine/prefix}}}
copy=$work/prefix
rm -rf "$copy"
if [ -f "$template/.varnwick-ready" ]; then
  cp -a "$template" "$copy"
fi

export VARNWICK_WINEPREFIX=$copy
unset DISPLAY WINEPREFIX
source "$root/scripts/wine-env.sh"
cleanup() {
  xvfb_stop
  rm -rf "$copy"
}
trap cleanup EXIT
xvfb_start "$depth"
wine_prepare
wine_server_start
wine "$@"
