#!/usr/bin/env bash
# Two runs at once on one pack-scale install (the benchmark's: 5,000 custom
# textures, 150 IBDs), in each pairing of varnwick.exe's command line under
# Wine and the Linux program: every IBD must end in the state of one run
# followed by the other, never with a name in a third form.
# - One run held right after its first name write (the test-only hook of
#   ibd/held_write_hook.h) while the other starts: the other says that it
#   waits (the Linux program on standard error, varnwick.exe in its progress
#   window's title), and goes on once the first is let go.
# - Both started together.
# - The holder killed: the next run goes on.
# - The holder never let go: the other gives up on its error path, with its
#   own cause (its bound shortened through the test-only VARNWICK_TEST_LOCK_WAIT_MS) and
#   leaves every byte as it found it.
# The Windows program reads the game's folder from the registry in capitals,
# the Linux program is given it through the prefix's drive link: one lock
# whatever the spelling. Needs a built tree, DISPLAY and a prepared prefix to
# copy (wine_template of scripts/wine-env.sh).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"
work="$root/build/two-runs"
prefix="$work/prefix"
export VARNWICK_WINEPREFIX="$prefix"
source scripts/wine-env.sh

rm -rf "$work"
mkdir -p "$work"
cp -a "${VARNWICK_WINE_TEMPLATE:?run wine_template of scripts/wine-env.sh first}" "$prefix"
game="$prefix/drive_c/Games/Deus Ex - Invisible War"
linux_game="$prefix/dosdevices/c:/Games/Deus Ex - Invisible War"
wine reg add 'HKLM\SOFTWARE\Ion Storm\Deus Ex - Invisible War' \
  /v ION_ROOT_PC /t REG_SZ /d 'C:\GAMES\DEUS EX - INVISIBLE WAR' /f >/dev/null 2>&1
wineserver -w

printf 'no textures{\r\nxbrick\r\n}\r\nall textures{\r\n*\r\n}\r\n' >"$work/Presets.ini"
"$root/build/native/bench/make_large_install" "$work/install"
maps=Content/DX2/Maps

fresh_install() {
  rm -rf "$game"
  mkdir -p "$(dirname "$game")"
  cp -a "$work/install" "$game"
}

# The IBDs after one run alone: what every pair must end with.
fresh_install
(cd "$work" && "$root/dist/linux/varnwick" --game "$game" all textures silent)
cp -a "$game/$maps" "$work/after-all"
fresh_install
(cd "$work" && "$root/dist/linux/varnwick" --game "$game" no textures silent)
cp -a "$game/$maps" "$work/after-none"
if diff -rq "$work/after-all" "$work/after-none" >/dev/null; then
  echo "the two presets leave the same IBDs: nothing to tell the runs apart by"
  exit 1
fi

# Waits up to two minutes for a command that tells a state that stays.
wait_for() {
  local i
  for i in $(seq 1 1200); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}

wine_waits() { xdotool search --name "^Another run of Varnwick is working on this game" >/dev/null 2>&1; }

# start KIND NAME TEXT...: a run in the background, its pid in pids[NAME],
# its standard error in $work/NAME.err. KIND is linux or wine; the
# environment variables set by the caller (hold, bound) reach it.
declare -A pids
start() {
  local kind=$1 name=$2
  shift 2
  if [ "$kind" = linux ]; then
    (cd "$work" && exec "$root/dist/linux/varnwick" --game "$linux_game" "$@") \
      >"$work/$name.out" 2>"$work/$name.err" &
  else
    (cd "$work" && exec wine "$root/dist/varnwick.exe" "$@") >"$work/$name.out" 2>"$work/$name.err" &
  fi
  pids[$name]=$!
}

# The hook's folder as each program spells it.
hold_folder() {
  local kind=$1 folder=$2
  if [ "$kind" = linux ]; then echo "$folder"; else winepath -w "$folder"; fi
}

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# The IBDs must be exactly those of the run that came second.
check_ibds() {
  local label=$1 second=$2
  if ! diff -rq "$work/after-$second" "$game/$maps" >/dev/null; then
    fail "$label: the IBDs are not those of a run of '$second textures' after the other"
  fi
}

check_exit() {
  local label=$1 name=$2 expected=$3 code=0
  wait "${pids[$name]}" || code=$?
  [ "$code" = "$expected" ] || fail "$label: $name ended with $code, not $expected"
}


# One held, the other waits and says so, then both end.
held_pair() {
  local first=$1 second=$2 label="$1 held, $2 waits"
  fresh_install
  rm -rf "$work/hold" && mkdir "$work/hold"
  VARNWICK_TEST_HOLD_AFTER_WRITE=$(hold_folder "$first" "$work/hold") \
    start "$first" held all textures silent
  wait_for test -e "$work/hold/held" || fail "$label: the first run never wrote"
  if [ "$second" = linux ]; then
    start linux waiter no textures
    wait_for grep -q "^Another run of Varnwick is working on this game's files. Waiting for it to end (at most 60 seconds)...$" "$work/waiter.err" ||
      fail "$label: the Linux program did not say that it waits: $(cat "$work/waiter.err")"
  else
    start wine waiter no textures silent
    wait_for wine_waits || fail "$label: varnwick.exe did not show that it waits"
  fi
  touch "$work/hold/go"
  check_exit "$label" held 0
  check_exit "$label" waiter 0
  check_ibds "$label" none
}

# Both at once: either order, never a mix.
together_pair() {
  local first=$1 second=$2 label="$1 and $2 together"
  fresh_install
  start "$first" one all textures silent
  start "$second" two no textures silent
  check_exit "$label" one 0
  check_exit "$label" two 0
  if ! diff -rq "$work/after-all" "$game/$maps" >/dev/null &&
    ! diff -rq "$work/after-none" "$game/$maps" >/dev/null; then
    fail "$label: the IBDs are those of neither order"
  fi
}

# A held run killed: nothing of its lock is left, the next run goes on.
killed_holder() {
  local first=$1 second=$2 label="$1 killed, $2 goes on"
  fresh_install
  rm -rf "$work/hold" && mkdir "$work/hold"
  VARNWICK_TEST_HOLD_AFTER_WRITE=$(hold_folder "$first" "$work/hold") \
    start "$first" held all textures silent
  wait_for test -e "$work/hold/held" || fail "$label: the first run never wrote"
  kill -9 "${pids[held]}"
  wait "${pids[held]}" 2>/dev/null || true
  [ "$first" = wine ] && wineserver -w
  start "$second" next no textures silent
  check_exit "$label" next 0
  # The killed run may have left bytes behind a name's zero, never a name.
  "$root/build/native/tools/sample_install/ibd_name_diff" --names "$work/after-none" "$game/$maps" \
    >"$work/names.diff" || fail "$label: names differ from those of the second run: $(head "$work/names.diff")"
}

# A holder that never ends: the other gives up and changes nothing.
timed_out() {
  local first=$1 second=$2 label="$1 never ends, $2 gives up"
  fresh_install
  rm -rf "$work/hold" "$work/frozen" && mkdir "$work/hold"
  VARNWICK_TEST_HOLD_AFTER_WRITE=$(hold_folder "$first" "$work/hold") \
    start "$first" held all textures silent
  wait_for test -e "$work/hold/held" || fail "$label: the first run never wrote"
  cp -a "$game/$maps" "$work/frozen"
  if [ "$second" = linux ]; then
    VARNWICK_TEST_LOCK_WAIT_MS=300 start linux late no textures
  else
    VARNWICK_TEST_LOCK_WAIT_MS=300 start wine late no textures silent
  fi
  check_exit "$label" late 1
  if [ "$second" = linux ]; then
    grep -q "has been working on this game's files for more than 1 second, so this run did not touch them" "$work/late.err" ||
      fail "$label: no clear message: $(cat "$work/late.err")"
    # Its own cause alone: the typing error's line is for a typing error.
    ! grep -q "^Couldn't process presets" "$work/late.err" ||
      fail "$label: told as a typing error: $(cat "$work/late.err")"
  fi
  diff -rq "$work/frozen" "$game/$maps" >/dev/null || fail "$label: the run that gave up wrote"
  touch "$work/hold/go"
  check_exit "$label" held 0
  check_ibds "$label" all
}

for pair in "linux linux" "wine wine" "linux wine" "wine linux"; do
  held_pair $pair
  together_pair $pair
done
killed_holder wine linux
killed_holder linux wine
timed_out wine linux
timed_out linux wine

wineserver -k 2>/dev/null || true
if [ "$failures" -ne 0 ]; then
  echo "$failures checks of two runs at once failed"
  exit 1
fi
echo "two runs at once: every pairing of varnwick.exe and the Linux program took turns"
