#!/usr/bin/env bash
# Runs varnwick.exe under Wine and the Linux program on fresh copies of one
# sample install, with the same Presets.ini and each argument text of the
# shared command-line cases, and fails when an exit code or a byte of the
# game's files differs. Every text runs on the sample install as it is and on
# its variant with twins that the IBDs disagree about and a Presets.ini of LF
# line ends. The Linux program finds the game itself, through the
# registry value that Wine wrote into the prefix's system.reg.
# A text without "silent" gets it added on both sides: the Windows program
# would wait for its boxes to be closed, and "silent" changes no file. Then
# the same with names beyond ASCII (see non_ascii_install), and a value in
# the 64-bit view of the registry alone, which neither program takes.
# Needs a built tree (scripts/build.sh) and a prepared prefix to copy
# (wine_templates of scripts/wine-env.sh).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"
source scripts/wine-env.sh

wine_game_work "$root/build/same-as-windows"

# $@: the variant of the sample install (make_sample_install), none for it as it is.
fresh_install() {
  rm -rf "$game"
  "$tools/make_sample_install" "$@" "$game" >/dev/null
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
    fresh_install "$@"
    windows_code=0
    (cd "$game" && timeout 300 wine "$root/dist/varnwick.exe" "${words[@]}") >/dev/null 2>&1 || windows_code=$?
    rm -rf "$work/windows" && cp -a "$game" "$work/windows"

    fresh_install "$@"
    linux_code=0
    (cd "$game" && env -i HOME="$work/home" WINEPREFIX="$prefix" PATH=/usr/bin:/bin \
      "$root/dist/linux/varnwick" "${words[@]}") >/dev/null 2>&1 || linux_code=$?
    rm -rf "$work/linux" && cp -a "$game" "$work/linux"

    compared=$((compared + 1))
    if [ "$windows_code" != "$linux_code" ] || ! diff -r "$work/windows" "$work/linux" >/dev/null; then
      echo "\"$text\" (install ${*:-as it is}): varnwick.exe ended with $windows_code, the Linux program with $linux_code"
      diff -r "$work/windows" "$work/linux" || true
      failures=$((failures + 1))
    fi
  done < <("$root/build/native/linux/tests/print_command_line_cases")
}
compare_texts
compare_texts twins lf

# Names beyond ASCII, as a Linux player has them: file names in UTF-8 on
# disk, words typed in a UTF-8 terminal. Wine hands both to varnwick.exe in
# the code page 1252. Both programs read one Presets.ini alike, whichever
# way it was saved, and must leave the same bytes. $1: an extra IBD name,
# or "".
non_ascii_install() {
  fresh_install
  local bitmaps="$game/Content/DX2/Bitmaps" maps="$game/Content/DX2/Maps" k
  printf 'x' >"$bitmaps/Café.dds"
  printf 'x' >"$bitmaps/Ωmega.dds"
  printf 'x' >"$game/System/Data/smile😀.dds"
  printf 'x' >"$bitmaps/"$'\xE9t\xE9.dds'
  # A map whose records name them as the core sees them.
  cp "$maps/M2_Cairo_Mosque.ibd" "$maps/Zürich.ibd"
  k=0
  for name in 'Caf\xE9' 'Omega' 'smile??' 'x' '?t?'; do
    printf "$name"'\0' | dd of="$maps/Zürich.ibd" bs=1 seek=$((93 + 304 * k)) conv=notrunc status=none
    k=$((k + 1))
  done
  [ -z "$1" ] || cp "$maps/M1_Seattle_Club.ibd" "$maps/$1"
}
# The same presets as each writer saves them: Notepad in 1252 ("ANSI", on
# older Windows), Notepad in UTF-8 (current Windows, no mark), Notepad's
# "UTF-8 with BOM", and a Linux editor (UTF-8, LF). And a file in 1252 whose
# bytes happen to be UTF-8 ("Ã‰LAN", "CafÃ©.dds"): both programs take it
# for UTF-8 ("ÉLAN", "Café.dds").
presets_1252=$'\xC4RGER{\r\nCaf\xE9.dds\r\nOmega.dds\r\n}\r\n\xCA{\r\n*\r\n}\r\nSMILE{\r\nsmile??.dds\r\n?t?.dds\r\n}\r\nno textures{\r\nxbrick\r\n}'
presets_utf8=$'\xC3\x84RGER{\r\nCaf\xC3\xA9.dds\r\n\xCE\xA9mega.dds\r\n}\r\n\xC3\x8A{\r\n*\r\n}\r\nSMILE{\r\nsmile\xF0\x9F\x98\x80.dds\r\n?t?.dds\r\n}\r\nno textures{\r\nxbrick\r\n}'
presets_linux=$'\xC3\x84RGER{\nCaf\xC3\xA9.dds\n\xCE\xA9mega.dds\n}\n\xC3\x8A{\n*\n}\nSMILE{\nsmile\xF0\x9F\x98\x80.dds\n?t?.dds\n}\nno textures{\nxbrick\n}\n'
presets_chance=$'\xC3\x89LAN{\r\nCaf\xC3\xA9.dds\r\n}\r\nno textures{\r\nxbrick\r\n}'
# $1: the file's kind.
write_presets() {
  case "$1" in
  1252) printf '%s' "$presets_1252" ;;
  utf8) printf '%s' "$presets_utf8" ;;
  utf8-bom) printf '\xEF\xBB\xBF%s' "$presets_utf8" ;;
  linux) printf '%s' "$presets_linux" ;;
  1252-as-utf8) printf '%s' "$presets_chance" ;;
  esac >"$game/Presets.ini"
}
# Each case: the Presets.ini, the extra IBD, the argument text, and whether
# varnwick.exe writes (yes, no, or - where either is right), so that no case
# agrees only because neither program found anything to do.
while IFS='|' read -r file extra text writes; do
  read -r -a words <<<"$text"
  non_ascii_install "$extra"
  write_presets "$file"
  rm -rf "$work/before" && cp -a "$game" "$work/before"
  windows_code=0
  (cd "$game" && timeout 300 wine "$root/dist/varnwick.exe" "${words[@]}") >/dev/null 2>&1 || windows_code=$?
  rm -rf "$work/windows" && cp -a "$game" "$work/windows"
  wrote=yes
  diff -r "$work/before" "$work/windows" >/dev/null && wrote=no
  if [ "$writes" != - ] && [ "$writes" != "$wrote" ]; then
    echo "\"$text\" ${extra:+with $extra }(Presets.ini: $file): varnwick.exe wrote: $wrote, expected: $writes"
    failures=$((failures + 1))
  fi
  non_ascii_install "$extra"
  write_presets "$file"
  linux_code=0
  (cd "$game" && env -i HOME="$work/home" WINEPREFIX="$prefix" PATH=/usr/bin:/bin \
    "$root/dist/linux/varnwick" "${words[@]}") >/dev/null 2>&1 || linux_code=$?
  compared=$((compared + 1))
  if [ "$windows_code" != "$linux_code" ] || ! diff -r "$work/windows" "$game" >/dev/null; then
    echo "\"$text\" ${extra:+with $extra }(Presets.ini: $file): varnwick.exe ended with $windows_code, the Linux program with $linux_code"
    diff -r "$work/windows" "$game" || true
    failures=$((failures + 1))
  fi
done <<'CASES'
1252||ärger silent|yes
utf8||ärger silent|yes
utf8-bom||ärger silent|yes
linux||ärger silent|yes
1252||ÄRGER disable silent|-
utf8||ÄRGER disable silent|-
1252||Ú silent|no
utf8||Ú silent|no
1252||ê silent|yes
utf8||ê silent|yes
utf8-bom||ê silent|yes
1252||smile silent|yes
utf8||smile silent|yes
linux||smile silent|yes
1252||no textures silent|yes
utf8-bom||no textures silent|yes
1252|Ωmega.ibd|ärger silent|no
utf8|Ωmega.ibd|ärger silent|no
1252|ǅ.ibd|ärger silent|no
utf8|ǅ.ibd|ärger silent|no
1252-as-utf8||élan silent|yes
1252-as-utf8||Ã‰lan silent|no
CASES

# The game's value in the 64-bit view of the 64-bit prefix alone, where a
# 64-bit tool writes it (and no longer in the 32-bit view): varnwick.exe and
# the game read the 32-bit view, so neither program takes it. Both end on
# their error path and write nothing; the Linux program says why.
if [ "$(wine_prefix_arch "$prefix")" = win64 ]; then
  key='HKLM\SOFTWARE\Ion Storm\Deus Ex - Invisible War'
  wine reg delete "$key" /v ION_ROOT_PC /f /reg:32 >/dev/null 2>&1
  wine reg add "$key" /v ION_ROOT_PC /t REG_SZ /d 'C:\Games\Deus Ex - Invisible War' /f /reg:64 >/dev/null 2>&1
  # An ending server writes system.reg, which the Linux program reads.
  wineserver -k
  fresh_install
  rm -rf "$work/before" && cp -a "$game" "$work/before"
  windows_code=0
  (cd "$game" && timeout 300 wine "$root/dist/varnwick.exe" all textures silent) >/dev/null 2>&1 || windows_code=$?
  linux_code=0
  (cd "$game" && env -i HOME="$work/home" WINEPREFIX="$prefix" PATH=/usr/bin:/bin \
    "$root/dist/linux/varnwick" all textures) >/dev/null 2>"$work/linux.err" || linux_code=$?
  compared=$((compared + 1))
  if [ "$windows_code" != 1 ] || [ "$linux_code" != 1 ] || ! diff -r "$work/before" "$game" >/dev/null; then
    echo "the value in the 64-bit view alone: varnwick.exe ended with $windows_code, the Linux program with $linux_code (both should fail and write nothing)"
    diff -r "$work/before" "$game" | head -5 || true
    failures=$((failures + 1))
  fi
  grep -qF "in the 64-bit view, which the 32-bit game and varnwick.exe do not read" "$work/linux.err" ||
    { echo "the Linux program did not say why it passed over the 64-bit view: $(cat "$work/linux.err")" && failures=$((failures + 1)); }
else
  echo "the prefix is not 64-bit: the value in the 64-bit view alone was not tried" >&2
  failures=$((failures + 1))
fi

if [ "$failures" -ne 0 ] || [ "$compared" -eq 0 ]; then
  echo "$failures of $compared runs left different files"
  exit 1
fi
echo "$compared runs (each argument text on two installs): varnwick.exe and the Linux program left the same bytes and exit codes"
