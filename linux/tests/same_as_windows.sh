#!/usr/bin/env bash
# Runs varnwick.exe under Wine and the Linux program on fresh copies of one
# sample install, with the same Presets.ini and each argument text of the
# shared command-line cases, and fails when an exit code or a byte of the
# game's files differs. Every text runs on the sample install as it is and on
# its variant with twins that the IBDs disagree about and a Presets.ini of LF
# line ends. The Linux program finds the game itself, through the
# registry value that Wine wrote into the prefix's system.reg.
# A text without "silent" gets it added on both sides: the Windows program
# would wait for its boxes to be closed, and "silent" changes no file.
# Needs a built tree (scripts/build.sh) and a prepared prefix to copy
# (wine_template of scripts/wine-env.sh, which sets VARNWICK_WINE_TEMPLATE).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"
work="$root/build/same-as-windows"
prefix="$work/prefix"
export VARNWICK_WINEPREFIX="$prefix"
source scripts/wine-env.sh

rm -rf "$work"
mkdir -p "$work"
cp -a "${VARNWICK_WINE_TEMPLATE:?run wine_template of scripts/wine-env.sh first}" "$prefix"
tools="$root/build/native/tools/sample_install"
game="$prefix/drive_c/Games/Deus Ex - Invisible War"
wine reg add 'HKLM\SOFTWARE\Ion Storm\Deus Ex - Invisible War' \
  /v ION_ROOT_PC /t REG_SZ /d 'C:\Games\Deus Ex - Invisible War' /f >/dev/null 2>&1
wineserver -w

variant=()
fresh_install() {
  rm -rf "$game"
  "$tools/make_sample_install" "${variant[@]}" "$game" >/dev/null
}

failures=0
compared=0
compare_texts() {
while IFS= read -r text; do
  # Wine quotes a word that is empty or holds a quote when it builds the
  # Windows command line, so such texts cannot reach both programs alike.
  case "$text" in
  *'"'* | *'  '* | ' '* | *' ') continue ;;
  esac
  case "${text,,}" in
  *silent*) ;;
  *) text+=" silent" ;;
  esac
  read -r -a words <<<"$text"
  fresh_install
  windows_code=0
  (cd "$game" && timeout 300 wine "$root/dist/varnwick.exe" "${words[@]}") >/dev/null 2>&1 || windows_code=$?
  wineserver -w
  rm -rf "$work/windows" && cp -a "$game" "$work/windows"

  fresh_install
  linux_code=0
  (cd "$game" && env -i HOME="$work/home" WINEPREFIX="$prefix" PATH=/usr/bin:/bin \
    "$root/dist/linux/varnwick" "${words[@]}") >/dev/null 2>&1 || linux_code=$?
  rm -rf "$work/linux" && cp -a "$game" "$work/linux"

  compared=$((compared + 1))
  if [ "$windows_code" != "$linux_code" ] || ! diff -r "$work/windows" "$work/linux" >/dev/null; then
    echo "\"$text\" (install ${variant[*]:-as it is}): varnwick.exe ended with $windows_code, the Linux program with $linux_code"
    diff -r "$work/windows" "$work/linux" || true
    failures=$((failures + 1))
  fi
done < <("$root/build/native/linux/tests/print_command_line_cases")
}
variant=()
compare_texts
variant=(twins lf)
compare_texts

wineserver -k 2>/dev/null || true
if [ "$failures" -ne 0 ] || [ "$compared" -eq 0 ]; then
  echo "$failures of $compared runs left different files"
  exit 1
fi
echo "$compared runs (each argument text on two installs): varnwick.exe and the Linux program left the same bytes and exit codes"
