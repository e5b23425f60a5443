#!/usr/bin/env bash
# Two runs at once on one pack-scale install (the benchmark's: 5,000 custom
# textures, 150 IBDs), in each pairing of varnwick.exe's command line under
# Wine and the Linux program, and of varnwick.exe's window with each of them:
# every IBD must end in the state of one run followed by the other, never with
# a name in a third form.
# - One run held right after its first name write (the test-only hook of
#   ibd/held_write_hook.h) while the other starts: the other says that it
#   waits (the Linux program on standard error, varnwick.exe in its progress
#   window's title), and goes on once the first is let go.
# - Both started together.
# - The holder killed: the next run goes on.
# - The holder never let go: the other gives up on its error path, with its
#   own cause (its bound shortened through the test-only VARNWICK_TEST_LOCK_WAIT_MS) and
#   leaves every byte as it found it.
# - The window's preset held while the Linux program starts, and the Linux
#   program held while the window's preset waits busy; the window's preset
#   and a command line of either program started together, a few times over.
#   The window is driven by tests/e2e/window_driver; the pairings of windows
#   alone and of the window with varnwick.exe held are the end-to-end tests'
#   (tests/e2e/two_runs_test.cpp).
# The Windows program reads the game's folder from the registry in capitals,
# the Linux program is given it through the prefix's drive link: one lock
# whatever the spelling. Needs a built tree, DISPLAY and a prepared prefix to
# copy (wine_template of scripts/wine-env.sh).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"
work="$root/build/two-runs"
prefix="$work/prefix"
source scripts/wine-env.sh

rm -rf "$work"
wine_use_copy "$prefix"
game="$prefix/drive_c/Games/Deus Ex - Invisible War"
linux_game="$prefix/dosdevices/c:/Games/Deus Ex - Invisible War"
wine_set_game_folder 'C:\GAMES\DEUS EX - INVISIBLE WAR'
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
# The Linux program's run NAME has said on standard error that it waits.
linux_waits() {
  wait_for grep -q "^Another run of Varnwick is working on this game's files. Waiting for it to end (at most 60 seconds)...$" "$work/$1.err"
}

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
  local label=$1 second=$2 preset="all textures"
  [ "$second" = all ] || preset="no textures"
  if ! diff -rq "$work/after-$second" "$game/$maps" >/dev/null; then
    fail "$label: the IBDs are not those of a run of '$preset' after the other"
  fi
}

check_exit() {
  local label=$1 name=$2 expected=$3 code=0
  wait "${pids[$name]}" || code=$?
  [ "$code" = "$expected" ] || fail "$label: $name ended with $code, not $expected"
}

# A fresh install, and "all textures" of `kind` ($1) on it, held after its
# first name write until $work/hold/go appears.
start_held() {
  local kind=$1 label=$2
  fresh_install
  rm -rf "$work/hold" && mkdir "$work/hold"
  VARNWICK_TEST_HOLD_AFTER_WRITE=$(hold_folder "$kind" "$work/hold") \
    start "$kind" held all textures silent
  wait_for test -e "$work/hold/held" || fail "$label: the first run never wrote"
}

# One held, the other waits and says so, then both end.
held_pair() {
  local first=$1 second=$2 label="$1 held, $2 waits"
  start_held "$first" "$label"
  if [ "$second" = linux ]; then
    start linux waiter no textures
    linux_waits waiter || fail "$label: the Linux program did not say that it waits: $(cat "$work/waiter.err")"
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
  start_held "$first" "$label"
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
  rm -rf "$work/frozen"
  start_held "$first" "$label"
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

# The window of varnwick.exe on the install, through the driver's commands
# (tests/e2e/window_driver.cpp); the environment set by the caller (hold)
# reaches the window. Answers "ready" once its reference scan has ended.
window_open() {
  local label=$1
  coproc WINDOW {
    cd "$work" && exec wine "$root/build/win32/tests/e2e/window_driver.exe" \
      --varnwick="$root/dist/varnwick.exe" --folder="$work" 2>"$work/window.err"
  }
  window_answers "$label" ready
}

# window_answers LABEL EXPECTED: the driver's next answer, in window_reply,
# must be EXPECTED. Its waits have bounds of their own; the read's is for a
# driver that is gone.
window_reply=""
window_answers() {
  local label=$1 expected=$2
  window_reply=""
  read -r -t 300 -u "${WINDOW[0]}" window_reply || true
  window_reply=${window_reply%$'\r'}
  [ "$window_reply" = "$expected" ] || fail "$label: the window answered '$window_reply', not '$expected'"
}

# window_do LABEL COMMAND EXPECTED
window_do() {
  echo "$2" >&"${WINDOW[1]}"
  window_answers "$1" "$3"
}

window_close() {
  local label=$1
  window_do "$label" close "ended 0"
  [ "$window_reply" = "ended 0" ] || kill "$WINDOW_PID" 2>/dev/null || true
  wait "$WINDOW_PID" 2>/dev/null || true
}

# The window's preset held between its writes: the Linux program started
# meanwhile waits and says so; then both end, the Linux program's run last.
window_held_linux_waits() {
  local label="window held, linux waits"
  fresh_install
  rm -rf "$work/hold" && mkdir "$work/hold"
  VARNWICK_TEST_HOLD_AFTER_WRITE=$(hold_folder wine "$work/hold") window_open "$label"
  window_do "$label" "preset all textures" clicked
  wait_for test -e "$work/hold/held" || fail "$label: the window's preset never wrote"
  start linux waiter no textures
  linux_waits waiter || fail "$label: the Linux program did not say that it waits: $(cat "$work/waiter.err")"
  touch "$work/hold/go"
  window_do "$label" settle idle
  check_exit "$label" waiter 0
  check_ibds "$label" none
  window_close "$label"
}

# The Linux program held: the window's preset waits busy, then runs after it
# and shows what it did.
linux_held_window_waits() {
  local label="linux held, window waits"
  fresh_install
  window_open "$label"
  rm -rf "$work/hold" && mkdir "$work/hold"
  VARNWICK_TEST_HOLD_AFTER_WRITE=$(hold_folder linux "$work/hold") \
    start linux held all textures silent
  wait_for test -e "$work/hold/held" || fail "$label: the Linux program never wrote"
  window_do "$label" "preset no textures" clicked
  window_do "$label" waits waiting
  touch "$work/hold/go"
  check_exit "$label" held 0
  window_do "$label" settle idle
  window_do "$label" ticks "ticked 0 of 5000"
  check_ibds "$label" none
  window_close "$label"
}

# A command line of KIND and the window's preset started together (the
# click right behind the start), with the presets swapped each round: either
# order, never a mix. Which run came last is told, not checked: it is not
# fixed.
window_and_command_line_together() {
  local kind=$1 label round mine theirs window_last=0
  declare -A preset_of=([all]="all textures" [none]="no textures")
  fresh_install
  window_open "window and $kind together"
  for round in 1 2 3 4 5; do
    label="window and $kind together, round $round"
    if [ $((round % 2)) = 1 ]; then mine=all theirs=none; else mine=none theirs=all; fi
    start "$kind" two ${preset_of[$theirs]} silent
    window_do "$label" "preset ${preset_of[$mine]}" clicked
    window_do "$label" settle idle
    check_exit "$label" two 0
    if diff -rq "$work/after-$mine" "$game/$maps" >/dev/null; then
      window_last=$((window_last + 1))
    elif ! diff -rq "$work/after-$theirs" "$game/$maps" >/dev/null; then
      fail "$label: the IBDs are those of neither order"
    fi
  done
  window_close "window and $kind together"
  echo "window and $kind together: the window's preset ran last in $window_last of 5 rounds"
}

for pair in "linux linux" "wine wine" "linux wine" "wine linux"; do
  held_pair $pair
  together_pair $pair
done
killed_holder wine linux
killed_holder linux wine
timed_out wine linux
timed_out linux wine
window_held_linux_waits
linux_held_window_waits
window_and_command_line_together linux
window_and_command_line_together wine

wineserver -k 2>/dev/null || true
if [ "$failures" -ne 0 ]; then
  echo "$failures checks of two runs at once failed"
  exit 1
fi
echo "two runs at once: every pairing of varnwick.exe and the Linux program took turns"
