#!/usr/bin/env bash
# The prefixes the tests run in are of the kind they are named for, and the
# check that every Wine suite makes before it starts (wine_expect_kind of
# scripts/wine-env.sh) fails on a prefix of the other kind; the game's
# registry value lands where the game's 32-bit installer writes it: below
# Wow6432Node in a 64-bit prefix, in the plain key in a 32-bit one.
# Needs a built tree and the template prefixes (wine_templates).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
source scripts/wine-env.sh
work="$root/build/prefix-kinds"
rm -rf "$work"
failures=0
fail() {
  echo "$1"
  failures=$((failures + 1))
}

for kind in win64 win32; do
  (
    wine_use_copy "$work/$kind" "$kind"
    trap 'wineserver -k 2>/dev/null || true' EXIT
    [ "$(wine_prefix_arch "$WINEPREFIX")" = "$kind" ] || echo "the $kind template's registry says $(wine_prefix_arch "$WINEPREFIX")"
    wine_expect_kind || echo "the $kind prefix failed its own check"
    wine_set_game_folder 'C:\Games\Deus Ex - Invisible War'
    wineserver -w
    case "$kind" in
    win64) want='Software\\Wow6432Node\\Ion Storm\\Deus Ex - Invisible War' ;;
    win32) want='Software\\Ion Storm\\Deus Ex - Invisible War' ;;
    esac
    keys=$(grep -F 'Ion Storm\\Deus Ex' "$WINEPREFIX/system.reg" | sed 's/\] .*/]/')
    [ "$keys" = "[$want]" ] || echo "in the $kind prefix the game's value went to: ${keys:-no key}"
    # The other kind's name on this prefix, as a suite that fell back would
    # meet it: the check must fail. (WINEARCH unset, or Wine itself refuses.)
    other=win32
    [ "$kind" = win32 ] && other=win64
    if (export VARNWICK_WINEARCH=$other && unset WINEARCH && wine_expect_kind) 2>/dev/null; then
      echo "the check took the $kind prefix for $other"
    fi
  ) >"$work-$kind.out" 2>&1 || true
  if [ -s "$work-$kind.out" ]; then
    fail "$(cat "$work-$kind.out")"
  fi
done
rm -rf "$work" "$work"-*.out
if [ "$failures" -ne 0 ]; then
  exit 1
fi
echo "the 64-bit and the 32-bit prefix are of their kinds, the check refuses the other kind, and the game's value lies where its 32-bit installer writes it"
