#!/usr/bin/env bash
# Runs the plug-in's DLL cases on a display of their own: their own Xvfb at the
# given depth and their own copy of the Wine prefix. The cases click on the
# splash and read its pixels' region; on a display shared with the other
# tests, one of their windows (centred as the splash is) could take the click.
#   own_display_test.sh DEPTH GTEST_FILTER DRIVER_EXE WORK_FOLDER
set -euo pipefail
depth=$1
filter=$2
driver=$3
mkdir -p "$4"
work=$(cd "$4" && pwd)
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
xvfb_start "$depth"
wine_prepare
wine_server_start
wine "$driver" --gtest_filter="$filter" --gtest_brief=1
