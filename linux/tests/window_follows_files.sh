#!/usr/bin/env bash
# varnwick.exe's window open while the Linux program applies presets on the
# same install: once the window comes back to the front it shows the files'
# state, and a click on a box whose tick went stale meanwhile does what the
# files call for, not what the stale box showed. The files' state is read by
# the Linux program itself (--list) and the IBD bytes are compared with those
# of the same change made by presets alone. The window is driven by
# tests/e2e/window_driver. Needs a built tree, DISPLAY and a prepared prefix to
# copy (wine_templates of scripts/wine-env.sh).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"
source scripts/wine-env.sh

wine_game_work "$root/build/window-follows-files"
linux_game="$prefix/dosdevices/c:/Games/Deus Ex - Invisible War"
maps=Content/DX2/Maps
varnwick="$root/dist/linux/varnwick"
make_sample_install="$root/build/native/tools/sample_install/make_sample_install"

# The sample's presets, and one that leaves Rock_Wall01 alone on.
{
  printf 'no textures{\r\nxbrick\r\n}\r\nall textures{\r\n*\r\n}\r\n'
  printf 'rock alone{\r\nxbrick\r\nRock_Wall01.dds\r\n}\r\n'
} >"$work/Presets.ini"

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

linux() { (cd "$work" && "$varnwick" --game "$linux_game" "$@"); }

# The IBDs after the same steps by presets alone, the click's write made by
# "rock alone" from all off: what the window must leave.
"$make_sample_install" "$work/reference" >/dev/null
for preset in "all textures" "no textures" "rock alone"; do
  (cd "$work" && "$varnwick" --game "$work/reference" $preset silent)
done

mkdir -p "$(dirname "$game")"
"$make_sample_install" "$game" >/dev/null

source "$root/tests/e2e/window_driver.sh"
window_open "start" "$work"
# Every custom texture of the install, as the Linux program lists them.
entries=$(linux --list | grep -c '^\[[ x]\] ')
window_do "start" ticks "ticked 3 of $entries"

# The Linux program turns everything on while the window is open.
linux all textures silent
window_do "all textures" front looked
window_do "all textures" ticks "ticked $entries of $entries"
[ "$(linux --list | grep -c '^\[x\] ')" = "$entries" ] || fail "all textures: the files are not all on"

# And everything off; the window is not brought to the front, so its boxes
# may still show the ticks of before: a click on Rock_Wall01's box, ticked
# there, must turn the texture on, as the files (all off) call for.
linux no textures silent
window_do "click after no textures" "click Rock_Wall01.dds" clicked
window_do "click after no textures" settle idle
window_do "click after no textures" ticks "ticked 1 of $entries"
window_do "click after no textures" "tick-of Rock_Wall01.dds" ticked
listed=$(linux --list | grep '^\[x\] ' || true)
case "$listed" in
"[x] Rock_Wall01.dds"*) ;;
*) fail "click after no textures: the files hold '$listed', not Rock_Wall01 alone" ;;
esac
diff -r "$work/reference/$maps" "$game/$maps" >/dev/null ||
  fail "click after no textures: the IBDs differ from those of the preset 'rock alone'"

# The window again at the front: the files did not change since its own
# write, so it shows the same.
window_do "front again" front looked
window_do "front again" ticks "ticked 1 of $entries"

window_close "close"
if [ "$failures" -ne 0 ]; then
  echo "$failures checks of the window following the files failed"
  exit 1
fi
echo "the window followed the Linux program's changes and acted on the files' state"
