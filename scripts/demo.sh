#!/usr/bin/env bash
# Builds, writes a sample game install into a 64-bit Wine prefix of the
# demo's own (build/demo/prefix-win64, so the tests' prefixes are left
# alone), points the game's registry value at it and runs dist/varnwick.exe
# with dist/ (and so dist/Presets.ini) as its working folder.
#   With a display (DISPLAY set): the window opens; the script waits until it
#   is closed.
#   Without one: under Xvfb it takes a screenshot of the window after the
#   reference scan (build/demo/varnwick.png), ends the program with a click on
#   its close spot, applies a preset from the command line and prints which IBD
#   name fields changed.
# VARNWICK_DEMO_NO_BUILD=1 uses what is built already.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

[ "${VARNWICK_DEMO_NO_BUILD:-}" = 1 ] || bash scripts/build.sh
tools="$root/build/native/tools/sample_install"
dist="$root/dist"
demo="$root/build/demo"
preset="${VARNWICK_DEMO_PRESET:-all textures silent}"

export VARNWICK_WINEPREFIX="$demo/prefix-win64"
source scripts/wine-env.sh
wine_prepare

game_windows='C:\Games\Deus Ex - Invisible War'
game="$WINEPREFIX/drive_c/Games/Deus Ex - Invisible War"
rm -rf "$game" "$demo/maps-before"
"$tools/make_sample_install" "$game"
wine_set_game_folder "$game_windows"
wineserver -w

if [ -n "${DISPLAY:-}" ]; then
  echo "Starting varnwick.exe; close its window (the cross at its top right) to end the demo."
  (cd "$dist" && wine ./varnwick.exe) || true
  wineserver -w
  exit 0
fi

trap xvfb_stop EXIT
xvfb_start 24

(cd "$dist" && exec wine ./varnwick.exe) &
program=$!
# Wine names the X window's class after the program file.
window=$(timeout 60 xdotool search --sync --onlyvisible --class 'varnwick.exe' | head -n 1)
sleep 2 # the deferred reference scan runs half a second after start
eval "$(xdotool getwindowgeometry --shell "$window")"
import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$demo/varnwick.png"
echo "Screenshot of the main window: $demo/varnwick.png"

# A real click on the close spot (313,7 16x9) ends the idle program.
xdotool mousemove --window "$window" 321 11 click 1
if ! timeout 20 bash -c "while kill -0 $program 2>/dev/null; do sleep 0.2; done"; then
  echo "varnwick.exe did not end on its close spot" >&2
  exit 1
fi

cp -a "$game/Content/DX2/Maps" "$demo/maps-before"
echo "Running: varnwick.exe $preset"
status=0
(cd "$dist" && wine ./varnwick.exe $preset) || status=$?
wineserver -w
echo "varnwick.exe ended with exit code $status. What it changed in the Maps folder:"
"$tools/ibd_name_diff" "$demo/maps-before" "$game/Content/DX2/Maps"
