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
# - The Maps folder changed while one run holds the lock (a table of
#   triggers: a map replaced by a new file of its name, added, removed,
#   renamed, made read-only or writable, the game reached through a link, a
#   map linked from another install): the other run still waits, and every
#   IBD ends as the one run followed by the other.
# - Every map replaced by a new copy while one run is held (a backup copied
#   over the whole Maps folder): the other run gets in, takes the new files
#   and is held too; the first, let go, finds its next map held by the other,
#   writes none of it, says so and ends with 1; the other ends as if alone.
# - The window's preset held while the Linux program starts, and the Linux
#   program held while the window's preset waits busy; the window's preset
#   and a command line of either program started together, a few times over.
#   The window is driven by tests/e2e/window_driver; the pairings of windows
#   alone and of the window with varnwick.exe held are the end-to-end tests'
#   (tests/e2e/two_runs_test.cpp).
# The Windows program reads the game's folder from the registry in capitals,
# the Linux program is given it through the prefix's drive link: one lock
# whatever the spelling. Needs a built tree, DISPLAY and a prepared prefix to
# copy (wine_templates of scripts/wine-env.sh).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"
work="$root/build/two-runs"
prefix="$work/prefix"
source scripts/wine-env.sh

rm -rf "$work"
wine_use_copy "$prefix"
wine_expect_kind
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

linux_says_it_waits() {
  grep -q "^Another run of Varnwick is working on this game's files. Waiting for it to end (at most 60 seconds)...$" "$work/waiter.err"
}
# said_it_waits NAME CHECK: waits until CHECK tells that the run NAME waits,
# or NAME has ended (it did not wait), then tells whether CHECK holds.
waits_or_ended() {
  local name=$1
  shift
  "$@" || ! kill -0 "${pids[$name]}" 2>/dev/null
}
said_it_waits() {
  local name=$1
  shift
  wait_for waits_or_ended "$name" "$@"
  "$@"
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
  fresh_install
  start_held_here "$@"
}
# The same on the install as it stands.
start_held_here() {
  local kind=$1 label=$2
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

# The window of varnwick.exe on the install, through the driver's commands.
source "$root/tests/e2e/window_driver.sh"

# The window's preset held between its writes: the Linux program started
# meanwhile waits and says so; then both end, the Linux program's run last.
window_held_linux_waits() {
  local label="window held, linux waits"
  fresh_install
  rm -rf "$work/hold" && mkdir "$work/hold"
  VARNWICK_TEST_HOLD_AFTER_WRITE=$(hold_folder wine "$work/hold") window_open "$label" "$work"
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
  window_open "$label" "$work"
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
  window_open "window and $kind together" "$work"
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

# The changes of the Maps folder made while a run holds the lock. Each
# trigger NAME has change_NAME MAPS SOURCE, made to the live maps (SOURCE:
# the fresh install's) once the first run is held, and to a copy of the maps
# that the test expects (SOURCE: those maps), so that a map it adds is there
# too, in the expected form. prepare_NAME MAPS, where there is one, comes
# before the first run starts; waiter_game_NAME, where there is one, names the
# install that the second run is given (as a Linux path; varnwick.exe reads it
# from the registry through drive C).
first_map=Map_00000.ibd
change_no_change() { :; }
# A copy over a map keeps the file and writes into it: one the first run has
# not reached yet, since no lock keeps cp out of the one it is writing.
change_copied_over() { cp -f "$2/Map_00149.ibd" "$1/Map_00149.ibd"; }
change_removed_and_copied() {
  rm -f "$1/$first_map"
  cp "$2/$first_map" "$1/$first_map"
}
change_renamed_onto() {
  cp "$2/$first_map" "$1/$first_map.part"
  mv -f "$1/$first_map.part" "$1/$first_map"
}
change_added_first() { cp "$2/Map_00007.ibd" "$1/A_added.ibd"; }
change_added_between() { cp "$2/Map_00007.ibd" "$1/Map_00074a.ibd"; }
change_removed() { rm -f "$1/$first_map"; }
change_renamed() { mv "$1/$first_map" "$1/Zz_renamed.ibd"; }
change_renamed_in_case() { mv "$1/$first_map" "$1/MAP_00000.IBD"; }
change_made_read_only() { chmod a-w "$1/$first_map"; }
prepare_made_writable() { chmod a-w "$1/Map_00001.ibd"; }
change_made_writable() { chmod u+w "$1/Map_00001.ibd"; }
change_through_a_link() { :; }
waiter_game_through_a_link() { echo "$(dirname "$game")/DXIW link"; }
# Another install beside the game, its own first map and the others linked
# from the game's.
prepare_linked_from_another_install() {
  local other
  other=$(waiter_game_linked_from_another_install)
  rm -rf "$other"
  mkdir -p "$other/$maps"
  cp -a "$work/install/." "$other/"
  rm "$other/$maps/"Map_000{01..99}.ibd "$other/$maps/"Map_001*.ibd
  local map
  for map in "$1"/Map_000{01..99}.ibd "$1"/Map_001*.ibd; do
    ln "$map" "$other/$maps/"
  done
}
change_linked_from_another_install() { :; }
waiter_game_linked_from_another_install() { echo "$(dirname "$game")/Other install"; }

# The triggers, each with what the two runs end with and which form the
# IBDs are in: those of the second run, except where that run stops at the
# read-only map (before it writes any: it is the first) and leaves the first
# run's. No window with the read-only map: its box is the end-to-end tests'.
triggers=(
  "no_change 0 0 none"
  "copied_over 0 0 none"
  "removed_and_copied 0 0 none"
  "renamed_onto 0 0 none"
  "added_first 0 0 none"
  "added_between 0 0 none"
  "removed 0 0 none"
  "renamed 0 0 none"
  "renamed_in_case 0 0 none"
  "made_read_only 0 1 all"
  "made_writable 0 0 none"
  "through_a_link 0 0 none"
  "linked_from_another_install 0 0 none"
)

# The game of the second run, as varnwick.exe's registry spells it.
windows_game_of() { echo "C:\\GAMES\\${1#"$prefix/drive_c/Games/"}"; }

# trigger_pair TRIGGER HELD_EXIT WAITER_EXIT FORM FIRST SECOND: FIRST held,
# the change, then SECOND (linux, wine or window) waits and runs after it.
trigger_pair() {
  local trigger=$1 held_exit=$2 waiter_exit=$3 form=$4 first=$5 second=$6
  local label="$trigger: $first held, $second waits" waiter_game=$linux_game
  fresh_install
  if declare -F "prepare_$trigger" >/dev/null; then "prepare_$trigger" "$game/$maps"; fi
  if declare -F "waiter_game_$trigger" >/dev/null; then waiter_game=$("waiter_game_$trigger"); fi
  if [ "$second" = window ]; then
    wine_set_game_folder "$(windows_game_of "${waiter_game/#$linux_game/$game}")"
    window_open "$label" "$work"
  fi
  start_held_here "$first" "$label"
  "change_$trigger" "$game/$maps" "$work/install/$maps"
  case $second in
    linux)
      (cd "$work" && exec "$root/dist/linux/varnwick" --game "$waiter_game" no textures) \
        >"$work/waiter.out" 2>"$work/waiter.err" &
      pids[waiter]=$!
      said_it_waits waiter linux_says_it_waits ||
        fail "$label: the Linux program did not say that it waits: $(cat "$work/waiter.err")"
      ;;
    wine)
      wine_set_game_folder "$(windows_game_of "${waiter_game/#$linux_game/$game}")"
      start wine waiter no textures silent
      said_it_waits waiter wine_waits || fail "$label: varnwick.exe did not show that it waits"
      ;;
    window)
      window_do "$label" "preset no textures" clicked
      window_do "$label" waits waiting
      ;;
  esac
  touch "$work/hold/go"
  check_exit "$label" held "$held_exit"
  if [ "$second" = window ]; then
    window_do "$label" settle idle
  else
    check_exit "$label" waiter "$waiter_exit"
  fi
  wine_set_game_folder 'C:\GAMES\DEUS EX - INVISIBLE WAR'
  # What the IBDs must be: the second run's form, with the change made.
  rm -rf "$work/expected" && cp -a "$work/after-$form" "$work/expected"
  "change_$trigger" "$work/expected" "$work/after-$form"
  if [ "$trigger" = linked_from_another_install ]; then
    # The maps both installs share end as the second run left them, the
    # game's own first map as the first run did.
    cp -a "$work/after-all/$first_map" "$work/expected/$first_map"
    diff -rq "$work/after-none" "$(waiter_game_linked_from_another_install)/$maps" >/dev/null ||
      fail "$label: the other install's IBDs are not those of its run"
  fi
  diff -rq "$work/expected" "$game/$maps" >/dev/null ||
    fail "$label: the IBDs are not those of one run after the other: $(diff -rq "$work/expected" "$game/$maps" | head -3)"
  chmod -R u+w "$game/$maps"
  if [ "$second" = window ]; then window_close "$label"; fi
}

# Every writable map removed and copied anew from the backup, as a copy of a
# backup over the whole Maps folder or a verify of the game's files does.
replace_every_map() {
  local map
  for map in "$1"/*.ibd; do
    rm -f "$map"
    cp "$2/$(basename "$map")" "$map"
  done
}

# every_map_replaced FIRST SECOND: FIRST ("no textures" on the maps of "all
# textures") held after its first write, every map replaced by the fresh
# install's, SECOND ("all textures") started and held after its own first
# write in the new files, then FIRST let go: it must not write a file that
# SECOND holds, and the maps end as SECOND alone leaves the fresh ones.
every_map_replaced() {
  local first=$1 second=$2 label="every map replaced: $1 held, $2 gets in"
  fresh_install
  rm -rf "${game:?}/$maps" && cp -a "$work/after-all" "$game/$maps"
  rm -rf "$work/hold" "$work/hold2" && mkdir "$work/hold" "$work/hold2"
  # The Linux program tells its failure on standard error; varnwick.exe's box
  # would wait for a click, so it runs silent and tells it by its exit code.
  if [ "$first" = linux ]; then
    VARNWICK_TEST_HOLD_AFTER_WRITE=$(hold_folder linux "$work/hold") start linux held no textures
  else
    VARNWICK_TEST_HOLD_AFTER_WRITE=$(hold_folder wine "$work/hold") start wine held no textures silent
  fi
  wait_for test -e "$work/hold/held" || fail "$label: the first run never wrote"
  replace_every_map "$game/$maps" "$work/install/$maps"
  VARNWICK_TEST_HOLD_AFTER_WRITE=$(hold_folder "$second" "$work/hold2") \
    start "$second" second all textures silent
  wait_for test -e "$work/hold2/held" || fail "$label: the second run never wrote"
  touch "$work/hold/go"
  check_exit "$label" held 1
  if [ "$first" = linux ]; then
    grep -q "the Maps folder was replaced while this run worked on it, and another run of Varnwick now works on this file" "$work/held.err" ||
      fail "$label: the first run did not say why it stopped: $(cat "$work/held.err")"
  fi
  touch "$work/hold2/go"
  check_exit "$label" second 0
  check_ibds "$label" all
}

ln -sfn "$game" "$(dirname "$game")/DXIW link"
every_map_replaced linux wine
every_map_replaced wine linux
for entry in "${triggers[@]}"; do
  read -r trigger held_exit waiter_exit form <<<"$entry"
  trigger_pair "$trigger" "$held_exit" "$waiter_exit" "$form" linux wine
  trigger_pair "$trigger" "$held_exit" "$waiter_exit" "$form" wine linux
  if [ "$trigger" != made_read_only ]; then
    trigger_pair "$trigger" "$held_exit" "$waiter_exit" "$form" linux window
  fi
done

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
