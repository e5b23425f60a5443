#!/usr/bin/env bash
# Clicks on checklist boxes in varnwick.exe's window under Wine, and the same
# ticks given to the Linux program with --tick and --untick, on fresh copies
# of one sample install: both must leave the same bytes. Each click sets the
# tick its box did not show; the Linux program is asked for that tick, as
# --list showed it, one run a click. The window is driven by
# tests/e2e/window_driver; every case runs on the sample install as it is and
# on its variant whose IBDs disagree about twins.
# Needs a built tree, DISPLAY and a prepared prefix to copy (wine_templates of
# scripts/wine-env.sh).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"
source scripts/wine-env.sh

wine_game_work "$root/build/ticks-same-as-windows"

failures=0
compared=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# $@: the variant of the sample install (make_sample_install), none for it as it is.
fresh_install() {
  rm -rf "$game"
  "$tools/make_sample_install" "$@" "$game" >/dev/null
}

source "$root/tests/e2e/window_driver.sh"

linux() { (cd "$game" && "$root/dist/linux/varnwick" --game . "$@"); }

# Each case: the entries clicked, in order.
while IFS= read -r clicks; do
  for variant in "" twins; do
    label="$clicks${variant:+ (install with $variant)}"
    read -r -a names <<<"$clicks"

    fresh_install $variant
    rm -rf "$work/before" && cp -a "$game" "$work/before"
    window_open "$label" "$game"
    for name in "${names[@]}"; do
      window_do "$label" "click $name" clicked
      window_do "$label" settle idle
    done
    window_close "$label"
    rm -rf "$work/windows" && cp -a "$game" "$work/windows"
    diff -r "$work/before" "$work/windows" >/dev/null && fail "$label: the clicks changed no file"

    fresh_install $variant
    for name in "${names[@]}"; do
      line=$(linux --list | grep -F "] $name  (" | head -n 1)
      if [[ $line == "[ ] "* ]]; then
        linux --quiet --tick "$name" || fail "$label: --tick $name failed"
      else
        linux --quiet --untick "$name" || fail "$label: --untick $name failed"
      fi
    done
    compared=$((compared + 1))
    if ! diff -r "$work/windows" "$game" >/dev/null; then
      fail "$label: varnwick.exe's clicks and the Linux program's ticks left different files"
      diff -r "$work/windows" "$game" || true
    fi
  done
done <<'CASES'
Rock_Wall01.dds
Neon_Sign_Bar.DDS
HUD_Font_Large.dds Rock_Wall01.dds HUD_Font_Large.dds
Sky_Cairo_Dusk.dds Metal_Grate_Floor.dds CP_Concrete_Wall01.dds Rock_Wall01.dds
CASES

if [ "$failures" -ne 0 ] || [ "$compared" -eq 0 ]; then
  echo "$failures failures in $compared comparisons"
  exit 1
fi
echo "$compared click sequences: varnwick.exe's window and the Linux program's ticks left the same bytes"
