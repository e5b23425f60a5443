#!/usr/bin/env bash
# Runs varnwick.exe under Wine and the Linux program on fresh copies of one
# sample install with every subset of the five language folders present (32
# installs), each language folder holding a texture of its own that an IBD
# names, and fails when the two programs leave a byte of the game's files
# different, or when a texture of a language folder that is there is not
# turned on, or one of a folder that is not there is.
# Needs a built tree (scripts/build.sh) and a prepared prefix to copy
# (wine_templates of scripts/wine-env.sh).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"
source scripts/wine-env.sh

wine_game_work "$root/build/language-folders"

languages=(english french german italian spanish)
loaded="$game/Content/DX2/Textures/DynamicallyLoaded"
# The texture records of M2_Cairo_Mosque.ibd (record 2 is of another kind):
# a copy of it names one texture of each language folder.
records=(0 1 3 4 5)

# $1: the subset, a bit for each language folder in the order above.
install_with() {
  local subset=$1 i maps="$game/Content/DX2/Maps"
  rm -rf "$game"
  "$tools/make_sample_install" "$game" >/dev/null
  rm -rf "${languages[@]/#/$loaded/}"
  cp "$maps/M2_Cairo_Mosque.ibd" "$maps/Languages.ibd"
  for i in "${!languages[@]}"; do
    printf 'Lang_%s\0' "${languages[$i]}" |
      dd of="$maps/Languages.ibd" bs=1 seek=$((93 + 304 * ${records[$i]})) conv=notrunc status=none
    if (((subset >> i) & 1)); then
      mkdir -p "$loaded/${languages[$i]}"
      printf 'x' >"$loaded/${languages[$i]}/Lang_${languages[$i]}.dds"
    fi
  done
}

failures=0
for subset in $(seq 0 31); do
  install_with "$subset"
  windows_code=0
  (cd "$game" && timeout 300 wine "$root/dist/varnwick.exe" all textures silent) >/dev/null 2>&1 || windows_code=$?
  rm -rf "$work/windows" && cp -a "$game" "$work/windows"

  install_with "$subset"
  linux_code=0
  (cd "$game" && env -i HOME="$work/home" WINEPREFIX="$prefix" PATH=/usr/bin:/bin \
    "$root/dist/linux/varnwick" all textures silent) >/dev/null 2>&1 || linux_code=$?

  present=()
  for i in "${!languages[@]}"; do
    (((subset >> i) & 1)) && present+=("${languages[$i]}")
  done
  label="subset $subset (${present[*]:-no language folder})"
  if [ "$windows_code" != 0 ] || [ "$linux_code" != 0 ]; then
    echo "$label: varnwick.exe ended with $windows_code, the Linux program with $linux_code"
    failures=$((failures + 1))
  fi
  if ! diff -r "$work/windows" "$game" >/dev/null; then
    echo "$label: the two programs left different files"
    diff -r "$work/windows" "$game" || true
    failures=$((failures + 1))
  fi
  for i in "${!languages[@]}"; do
    want=plain
    (((subset >> i) & 1)) && want=suffixed
    got=plain
    grep -aq "Lang_${languages[$i]}__overriden" "$work/windows/Content/DX2/Maps/Languages.ibd" && got=suffixed
    if [ "$want" != "$got" ]; then
      echo "$label: Lang_${languages[$i]} is $got in varnwick.exe's Languages.ibd, expected $want"
      failures=$((failures + 1))
    fi
  done
done

if [ "$failures" -ne 0 ]; then
  echo "$failures faults in 32 installs"
  exit 1
fi
echo "32 installs (every subset of the five language folders): each folder there was listed, by varnwick.exe and the Linux program alike, to the byte"
