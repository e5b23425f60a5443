#!/usr/bin/env bash
# Runs the plug-in's cases that need a 16-bit display: its own Xvfb at depth 16
# and its own copy of the Wine prefix, so that the other tests keep theirs.
#   depth16_test.sh DRIVER_EXE WORK_FOLDER
set -euo pipefail
driver=$1
mkdir -p "$2"
work=$(cd "$2" && pwd)
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)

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
xvfb_start 16
wine_prepare
wine "$driver" --gtest_filter='Depth16*' --gtest_brief=1
