#!/usr/bin/env bash
# The Linux program's running-game check against real Wine processes: a
# stand-in DX2Main.exe in the sample install's System folder, started each way
# a player starts the game, keeps every IBD from being written until it ends;
# started nowhere, the same run writes them. The stand-in runs until its
# standard input closes; each check waits for its process to map the .exe
# (a state that stays while it runs) and for it to end.
# Needs a built tree (scripts/build.sh) and a prepared prefix to copy
# (wine_template of scripts/wine-env.sh, which sets VARNWICK_WINE_TEMPLATE).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"
work="$root/build/game-running"
prefix="$work/prefix"
source scripts/wine-env.sh

rm -rf "$work"
wine_use_copy "$prefix"
game="$prefix/drive_c/Games/Deus Ex - Invisible War"
windows_exe='C:\Games\Deus Ex - Invisible War\System\DX2Main.exe'
"$root/build/native/tools/sample_install/make_sample_install" "$game" >/dev/null
cp "$root/build/win32/tests/e2e/game_stand_in.exe" "$game/System/DX2Main.exe"
cp -a "$game" "$work/pristine"
program="$root/dist/linux/varnwick"

failures=0
fail() {
  echo "$1"
  failures=$((failures + 1))
}

# Whether a process maps the stand-in by its Linux path.
stand_in_mapped() {
  grep -qsF "$game/System/DX2Main.exe" /proc/[0-9]*/maps
}

# $1: how the stand-in is started; the rest: the command, run in $game/System.
check_start() {
  local label=$1
  shift
  local feed="$work/feed"
  rm -f "$feed"
  mkfifo "$feed"
  (cd "$game/System" && exec "$@" <"$feed" >/dev/null 2>&1) &
  local started=$!
  exec 7>"$feed"
  local seen=0
  # Until it maps the .exe or ends; the count only keeps a hung Wine from
  # hanging the suite (5 minutes).
  for _ in $(seq 1 6000); do
    if stand_in_mapped; then
      seen=1
      break
    fi
    kill -0 "$started" 2>/dev/null || break
    sleep 0.05
  done
  if [ "$seen" -eq 0 ]; then
    fail "$label: the stand-in never ran"
  else
    local code=0 err
    err=$(cd "$game" && env -i HOME="$work/home" PATH=/usr/bin:/bin "$program" --game "$game" all textures 2>&1 >/dev/null) || code=$?
    if [ "$code" -ne 1 ] || [[ "$err" != *"The game is running, so its IBD files were left alone"* ]]; then
      fail "$label: the Linux program ended with $code and said: $err"
    fi
    diff -r "$work/pristine" "$game" >/dev/null || fail "$label: files were written while the game ran"
    local out
    code=0
    out=$(cd "$game" && env -i HOME="$work/home" PATH=/usr/bin:/bin "$program" --game "$game" --dry-run all textures 2>"$work/dry.err") || code=$?
    err=$(cat "$work/dry.err")
    if [ "$code" -ne 0 ] || [[ "$err" != *"a dry run writes nothing, so it goes ahead"* ]] ||
      [[ "$err" != *"$game/System/DX2Main.exe"* ]] || [[ "$out" != *'Would apply the preset "all textures".'* ]] ||
      [[ "$out" == *Applied* ]] || [[ "$out" != *"Dry run: no file was written."* ]]; then
      fail "$label: the dry run ended with $code and said: $out / $err"
    fi
    diff -r "$work/pristine" "$game" >/dev/null || fail "$label: the dry run wrote files"
  fi
  exec 7>&-
  wait "$started" || true
  rm -f "$feed"
}

check_start "cd System; wine DX2Main.exe" wine DX2Main.exe
check_start "wine 'C:\\...\\DX2Main.exe'" wine "$windows_exe"
check_start "wine /abs/path/DX2Main.exe" wine "$game/System/DX2Main.exe"

# With the stand-in ended (each start was waited for), the run goes ahead.
code=0
(cd "$game" && env -i HOME="$work/home" PATH=/usr/bin:/bin "$program" --game "$game" all textures silent) || code=$?
[ "$code" -eq 0 ] || fail "with no game running the Linux program ended with $code"
diff -r "$work/pristine" "$game" >/dev/null && fail "with no game running nothing was written"

wineserver -k 2>/dev/null || true
if [ "$failures" -ne 0 ]; then
  echo "$failures running-game checks failed"
  exit 1
fi
echo "the running-game check saw the game started three ways under Wine, let a dry run go ahead beside it, and let the run go ahead once it had ended"
