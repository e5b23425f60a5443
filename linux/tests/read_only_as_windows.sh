#!/usr/bin/env bash
# One IBD of the sample install in each of the modes 0400 to 0777, and a
# preset run by varnwick.exe under Wine and by the Linux program on fresh
# copies: both must end with the same exit code and leave the same bytes, so
# both passed over, or wrote, or failed at the same file. The run stops at the
# file that it cannot write, so the bytes show which file each reported; the
# Linux program (not silent, which changes no file) must also name that file
# on standard error exactly when it fails. (docs/wine-file-attributes.md has the rule both follow.)
# As root, who may write every file, and as an unprivileged user
# (setpriv to 65534) with the IBD its own, its group's (owned by root) and
# another's (root's), so that the system's own refusals meet too.
# Needs a built tree, DISPLAY and a prepared prefix to copy (wine_templates of
# scripts/wine-env.sh).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"
work="$root/build/read-only-as-windows"
source scripts/wine-env.sh

rm -rf "$work"
mkdir -p "$work"
chmod 755 "$work"
ibd=Content/DX2/Maps/M2_Cairo_Mosque.ibd
printf 'all textures{\r\n*\r\n}\r\n' >"$work/Presets.ini"
"$root/build/native/tools/sample_install/make_sample_install" "$work/install" >/dev/null
cp "$work/Presets.ini" "$work/install/Presets.ini"
# Every file a test user may read, and the programs too.
chmod -R a+rX "$work/install"
cp "$root/dist/varnwick.exe" "$root/dist/linux/varnwick" "$root/build/win32/tests/e2e/prefix_kind.exe" "$work/"
chmod 755 "$work/varnwick.exe" "$work/varnwick" "$work/prefix_kind.exe"

slots=8
wine_game_in() { echo "$1/drive_c/Games/Deus Ex - Invisible War"; }

# $1: who runs (root or nobody). Sets as_user and run_env for that user.
user_is() {
  if [ "$1" = nobody ]; then
    as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
  else
    as_user=()
  fi
  run_env=(env -i HOME="$work/$1" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winealsa.drv=d"
    DISPLAY="$DISPLAY" PATH=/usr/bin:/bin)
}

# $1: who. A home and one prefix for each slot of runs side by side, owned
# by that user (Wine refuses a prefix of another), each with the game's
# folder in its registry and a server of its own in a session of its own.
prepare_user() {
  local who=$1 slot
  user_is "$who"
  mkdir -p "$work/$who"
  for ((slot = 0; slot < slots; slot++)); do
    (wine_use_copy "$work/$who/prefix$slot")
  done
  if [ "$who" = nobody ]; then
    # The prefix names the folder of root's servers in /tmp, which the user
    # may not use: the user's server makes its own.
    rm -f "$work/$who"/prefix*/wineserver
    # Its own folders and registry files; the DLLs, hard links to the
    # template's, stay root's and are only read.
    chown 65534:65534 "$work/$who"
    find "$work/$who" \( -type d -o -type l -o -name '*.reg' \) -exec chown -h 65534:65534 {} +
  fi
  for ((slot = 0; slot < slots; slot++)); do
    "${as_user[@]}" "${run_env[@]}" WINEPREFIX="$work/$who/prefix$slot" \
      setsid -w wineserver -p </dev/null >/dev/null 2>&1
    "${as_user[@]}" "${run_env[@]}" WINEPREFIX="$work/$who/prefix$slot" \
      wine reg add 'HKLM\SOFTWARE\Ion Storm\Deus Ex - Invisible War' \
      /v ION_ROOT_PC /t REG_SZ /d 'C:\Games\Deus Ex - Invisible War' /f /reg:32 >/dev/null 2>&1
    # The prefix is of its kind as this user's programs see it.
    wine_expect_kind "${as_user[@]}" "${run_env[@]}" WINEPREFIX="$work/$who/prefix$slot" \
      wine "$work/prefix_kind.exe" || exit 1
  done
}

# $1: who, $2: the class of the IBD's owner for the runner (user, group,
# other), $3: the slot, $4: the mode. Prints one line for each difference.
compare_mode() {
  local who=$1 owner=$2 slot=$3 mode=$4 game
  local prefix="$work/$who/prefix$slot"
  local windows_game linux_game="$work/$who/linux$slot"
  windows_game=$(wine_game_in "$prefix")
  for game in "$windows_game" "$linux_game"; do
    rm -rf "$game"
    mkdir -p "$(dirname "$game")"
    cp -a "$work/install" "$game"
    if [ "$who" = nobody ]; then
      chown -R 65534:65534 "$game"
      case "$owner" in
      group) chown 0:65534 "$game/$ibd" ;;
      other) chown 0:0 "$game/$ibd" ;;
      esac
    fi
    chmod "$mode" "$game/$ibd"
  done
  local windows_code=0 linux_code=0 err="$work/$who/err$slot"
  (cd "$windows_game" && "${as_user[@]}" "${run_env[@]}" WINEPREFIX="$prefix" \
    timeout 300 wine "$work/varnwick.exe" all textures silent >/dev/null 2>&1) || windows_code=$?
  # The Linux program in a process namespace of its own: as the user it
  # takes any process of another user whose command line names the game's
  # executable for the game, and tests run beside this one start such
  # processes.
  (cd "$linux_game" && unshare --pid --fork --mount-proc "${as_user[@]}" "${run_env[@]}" \
    "$work/varnwick" --game "$linux_game" all textures >/dev/null 2>"$err") ||
    linux_code=$?
  # The modes themselves are the same on both sides; the bytes are compared.
  chmod u+rw "$windows_game/$ibd" "$linux_game/$ibd"
  if [ "$windows_code" != "$linux_code" ] || ! diff -r "$windows_game" "$linux_game" >/dev/null; then
    echo "$who, IBD of the $owner class, mode $mode: varnwick.exe ended with $windows_code, the Linux program with $linux_code"
    diff -r "$windows_game" "$linux_game" | head -5 || true
  fi
  local named=no
  if grep -qF "M2_Cairo_Mosque.ibd" "$err"; then
    named=yes
  fi
  if { [ "$linux_code" = 0 ] && [ "$named" = yes ]; } ||
    { [ "$linux_code" != 0 ] && [ "$named" = no ]; }; then
    echo "$who, $owner, mode $mode: the Linux program ended with $linux_code and named the IBD: $named"
  fi
  # Which runs wrote nothing and failed at the IBD: a count, so that no case
  # agrees only because both programs passed over everything.
  if [ "$linux_code" != 0 ]; then
    echo "$who $owner $mode" >>"$work/$who/failed$slot"
  fi
}

# $1: who, $2: owner class, $3: the slot. Every slots-th mode, from the slot's.
run_slot() {
  local m
  for ((m = 8#400 + $3; m <= 8#777; m += slots)); do
    compare_mode "$1" "$2" "$3" "$(printf '%o' "$m")"
  done
}

out="$work/differences.txt"
: >"$out"
runs=0
for case in root-user nobody-user nobody-group nobody-other; do
  who=${case%%-*}
  [ -d "$work/$who" ] || prepare_user "$who"
  user_is "$who"
  for ((slot = 0; slot < slots; slot++)); do
    run_slot "$who" "${case#*-}" "$slot" >>"$out" &
  done
  wait
  runs=$((runs + 256))
done

for who in root nobody; do
  user_is "$who"
  for ((slot = 0; slot < slots; slot++)); do
    "${as_user[@]}" "${run_env[@]}" WINEPREFIX="$work/$who/prefix$slot" wineserver -k 2>/dev/null || true
  done
done
# Root may write every file not marked read-only: 32 modes fail. The user
# fails also where the system refuses.
failed_root=$(cat "$work"/root/failed* 2>/dev/null | wc -l)
failed_nobody=$(cat "$work"/nobody/failed* 2>/dev/null | wc -l)
if [ "$failed_root" -ne 32 ]; then
  echo "as root, $failed_root runs failed at the IBD, expected the 32 modes without a write bit"
  echo x >>"$out"
fi
if [ "$failed_nobody" -ne 512 ]; then
  echo "as the user, $failed_nobody runs failed at the IBD, expected 512: 128 owned by it without its write bit, 192 in each other class without both read and write"
  echo x >>"$out"
fi
if [ -s "$out" ]; then
  cat "$out"
  exit 1
fi
echo "$runs runs of each program (modes 0400-0777, as root and as a user owning the IBD, in its group or neither): the same exit codes and bytes"
