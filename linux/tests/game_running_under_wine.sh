#!/usr/bin/env bash
# The Linux program's running-game check against real Wine processes: a
# stand-in DX2Main.exe in the sample install's System folder, started each way
# a player starts the game, keeps every IBD from being written until it ends;
# started nowhere, the same run writes them. The stand-in runs until its
# standard input closes; each check waits for its process to map the .exe
# (a state that stays while it runs) and for it to end.
# Needs a built tree (scripts/build.sh) and a prepared prefix to copy
# (wine_templates of scripts/wine-env.sh).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"
work="$root/build/game-running"
prefix="$work/prefix"
source scripts/wine-env.sh

rm -rf "$work"
wine_use_copy "$prefix"
wine_expect_kind
game="$prefix/drive_c/Games/Deus Ex - Invisible War"
windows_exe_folder='C:\Games\Deus Ex - Invisible War'
windows_exe="$windows_exe_folder\System\DX2Main.exe"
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

# Until the command succeeds; the count only keeps a hung Wine from hanging
# the suite (5 minutes).
wait_for() {
  for _ in $(seq 1 6000); do
    "$@" && return 0
    sleep 0.05
  done
  return 1
}

# The game run by another user (here root, with the Linux program run as
# 65534): its executable, maps and folder cannot be read, its command line
# can, and it names DX2Main.exe. The user's copy of the game's files is
# made the user's own, so that only the check keeps them unwritten.
another_users_game() {
  local feed="$work/feed" code=0 err
  rm -f "$feed"
  mkfifo "$feed"
  (cd "$game/System" && exec wine DX2Main.exe <"$feed" >/dev/null 2>&1) &
  local started=$!
  exec 7>"$feed"
  if ! wait_for stand_in_mapped; then
    fail "another user's game: the stand-in never ran"
  else
    chown -R 65534:65534 "$game"
    mkdir -p "$work/user-home" && chown 65534:65534 "$work/user-home"
    err=$(cd "$game" && setpriv --reuid=65534 --regid=65534 --clear-groups \
      env -i HOME="$work/user-home" PATH=/usr/bin:/bin "$program" --game "$game" all textures 2>&1 >/dev/null) || code=$?
    chown -R 0:0 "$game"
    if [ "$code" -ne 1 ] || [[ "$err" != *"The game is running, so its IBD files were left alone"* ]] ||
      [[ "$err" != *"DX2Main.exe (another user's process: its command line names the game, and it could not be checked further)"* ]]; then
      fail "another user's game: the Linux program ended with $code and said: $err"
    fi
    diff -r "$work/pristine" "$game" >/dev/null || fail "another user's game: files were written while it ran"
  fi
  exec 7>&-
  wait "$started" || true
  rm -f "$feed"
}
another_users_game

# Varnwick's own programs kept in the game's folder are no game.
# varnwick.exe's window open from System, while the Linux program runs: the
# run goes ahead and writes.
cp "$root/dist/varnwick.exe" "$game/System/varnwick.exe"
window_mapped() {
  grep -qsF "$game/System/varnwick.exe" /proc/[0-9]*/maps
}
(cd "$game/System" && exec wine varnwick.exe </dev/null >/dev/null 2>&1) &
window=$!
if ! wait_for window_mapped; then
  fail "varnwick.exe's window never ran"
else
  code=0
  err=$(cd "$game" && env -i HOME="$work/home" PATH=/usr/bin:/bin "$program" --game "$game" all textures 2>&1 >/dev/null) || code=$?
  [ "$code" -eq 0 ] || fail "with varnwick.exe's window open from System the Linux program ended with $code and said: $err"
  diff -r -x varnwick.exe "$work/pristine" "$game" >/dev/null &&
    fail "with varnwick.exe's window open from System nothing was written"
fi
kill "$window" 2>/dev/null || true
wait "$window" || true
wineserver -w
rm -rf "$game" && cp -a "$work/pristine" "$game"

# A copy of the Linux program in the game's folder, held after its first
# name write: the other run waits for it instead of taking it for the game,
# and the IBDs end as the second run leaves them.
cp "$program" "$game/varnwick"
rm -rf "$work/hold" "$work/after-none" && mkdir "$work/hold"
cp -a "$work/pristine" "$work/after-none-install"
(cd "$work/after-none-install" && env -i HOME="$work/home" PATH=/usr/bin:/bin "$program" --game . no textures silent)
(cd "$game" && exec env -i HOME="$work/home" PATH=/usr/bin:/bin VARNWICK_TEST_HOLD_AFTER_WRITE="$work/hold" \
  ./varnwick --game "$game" all textures silent) >/dev/null 2>&1 &
held=$!
if ! wait_for test -e "$work/hold/held"; then
  fail "the copy in the game's folder never wrote"
else
  (cd "$game" && exec env -i HOME="$work/home" PATH=/usr/bin:/bin "$program" --game "$game" no textures) \
    >/dev/null 2>"$work/second.err" &
  second=$!
  # It has looked for the game once it says anything: that it waits, or
  # (wrongly) that the game runs.
  wait_for test -s "$work/second.err" || true
  touch "$work/hold/go"
  code=0
  wait "$held" || code=$?
  [ "$code" -eq 0 ] || fail "the copy in the game's folder ended with $code"
  code=0
  wait "$second" || code=$?
  [ "$code" -eq 0 ] || fail "with a copy of the Linux program in the game's folder the other run ended with $code and said: $(cat "$work/second.err")"
  diff -r "$work/after-none-install/Content" "$game/Content" >/dev/null ||
    fail "with a copy of the Linux program in the game's folder the IBDs are not those of the second run"
fi
rm -rf "$game" && cp -a "$work/pristine" "$game"

# Another prefix may hold a program at the game's Windows path: a process of
# that prefix whose first word is that path, which its own drives do not lead
# to, is no process of this install, although the registry value that found
# the game is the same path.
wine_set_game_folder "$windows_exe_folder"
wineserver -w
mkdir -p "$work/other-prefix/dosdevices"
(exec env WINEPREFIX="$work/other-prefix" bash -c "exec -a '$windows_exe' sleep 1000") &
other=$!
if ! wait_for grep -qsF "$windows_exe" "/proc/$other/cmdline"; then
  fail "the other prefix's process never ran"
else
  code=0
  err=$(cd "$game" && env -i HOME="$work/home" WINEPREFIX="$prefix" PATH=/usr/bin:/bin "$program" all textures silent 2>&1) || code=$?
  [ "$code" -eq 0 ] || fail "beside another prefix's program at the game's Windows path the Linux program ended with $code and said: $err"
  diff -r "$work/pristine" "$game" >/dev/null && fail "beside another prefix's program at the game's Windows path nothing was written"
fi
kill "$other" 2>/dev/null || true
wait "$other" 2>/dev/null || true
rm -rf "$game" && cp -a "$work/pristine" "$game"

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
echo "the running-game check saw the game started three ways under Wine and run by another user, took no Varnwick program nor another prefix's program for it, let a dry run go ahead beside it, and let the run go ahead once it had ended"
