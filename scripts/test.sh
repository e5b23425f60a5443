#!/usr/bin/env bash
# Builds everything and runs every test: the native core suite (also under
# AddressSanitizer and UndefinedBehaviorSanitizer), the same suite built for
# Windows under Wine, the end-to-end tests of the real binaries under Wine and
# Xvfb, the Linux program against varnwick.exe on copies of one install, the
# window's clicks against the Linux program's --tick and --untick, the two
# programs run two at a time on one install, the running-game check with
# real Wine processes, the terminal checklist driven in tmux, the release
# archives (built twice, checked and run as shipped), and a bounded run of
# every fuzz target; first it checks that no folder includes a folder above it
# (scripts/check_layers.sh).
# Wine runs in 64-bit prefixes, as players' are; the end-to-end command-line
# cases and the splash plug-in's tests run in a 32-bit prefix too. Every
# prefix is checked to be of its kind before its tests start.
# The stages that share nothing with the others run beside them (run_beside);
# their output is shown in full, in the order they were started, once the
# stages run one after the other (run) have ended.
# The fuzz targets run last, one at a time.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
jobs=$(nproc)
started=$SECONDS

bash scripts/deps.sh
mkdir -p build
source scripts/wine-env.sh
# The template prefixes of both kinds boot while the build runs: they need
# nothing built.
wine_templates >"$root/build/wine-templates.log" 2>&1 &
templates=$!
bash scripts/build.sh
if ! wait "$templates"; then
  cat "$root/build/wine-templates.log"
  exit 1
fi

trap xvfb_stop EXIT
xvfb_start 24
# The live prefix of the Windows unit tests (scripts/wine-run.sh), 64-bit.
wine_use_copy "$root/build/wine/win64/prefix" win64
wine_server_start

failed=()
run() {
  local label=$1
  shift
  echo "== $label"
  "$@" || failed+=("$label")
}

logs="$root/build/test-logs"
rm -rf "$logs"
mkdir -p "$logs"
beside_labels=()
beside_pids=()
# A stage run beside the others yields the processor to them: the window
# tests under Wine are the ones that feel a loaded machine.
run_beside() {
  local label=$1
  shift
  (
    renice -n 10 -p "$BASHPID" >/dev/null
    "$@"
  ) >"$logs/${#beside_pids[@]}.log" 2>&1 </dev/null &
  beside_pids+=($!)
  beside_labels+=("$label")
}
wait_beside() {
  local i status
  for i in "${!beside_pids[@]}"; do
    status=0
    wait "${beside_pids[$i]}" || status=$?
    echo "== ${beside_labels[$i]}"
    cat "$logs/$i.log"
    [ "$status" -eq 0 ] || failed+=("${beside_labels[$i]}")
  done
  beside_pids=()
  beside_labels=()
}

sanitized_tests() {
  cmake -S . -B build/sanitize -DVARNWICK_SANITIZE=ON >/dev/null &&
    cmake --build build/sanitize -j "$jobs" >/dev/null &&
    ctest --test-dir build/sanitize --output-on-failure -j "$jobs"
}
run_beside "native tests under ASan and UBSan" sanitized_tests
run_beside "fuzz targets built" bash scripts/fuzz.sh
run_beside "release archives" bash release/tests/release_test.sh
# The README's build of the Linux program alone, on a machine without GoogleTest.
linux_program_alone() {
  rm -rf build/linux-alone
  cmake -S . -B build/linux-alone --no-warn-unused-cli -DCMAKE_BUILD_TYPE=Release \
    -DVARNWICK_TESTS=OFF -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON >/dev/null &&
    cmake --build build/linux-alone --target varnwick_linux -j "$jobs" >/dev/null &&
    build/linux-alone/linux/varnwick --version
}
run_beside "the Linux program built alone" linux_program_alone

run "layering" bash scripts/check_layers.sh
run "native tests" ctest --test-dir build/native --output-on-failure -j "$jobs"
run "Wine prefixes of both kinds" bash tests/prefix_kinds.sh
run "Windows tests under Wine (64-bit prefixes, and 32-bit for the command line and the splash)" \
  ctest --test-dir build/win32 --output-on-failure -j "$jobs"

# The stages that compare the two programs under Wine share nothing: each has
# a prefix of its own (64-bit, as players have) and a display of its own, so
# that no window or click of one meets another's.
# Each stage ends its own prefix's server.
own_display() {
  local status=0
  unset DISPLAY
  xvfb_pid=""
  xvfb_start 24 || return 1
  "$@" || status=$?
  xvfb_end
  return "$status"
}
run_beside "Linux and Windows programs, byte for byte" own_display bash linux/tests/same_as_windows.sh
run_beside "Linux and Windows programs, every subset of the language folders" \
  own_display bash linux/tests/language_folders.sh
run_beside "read-only files alike in both programs, as root and as a user" \
  own_display bash linux/tests/read_only_as_windows.sh
run_beside "the window's clicks and the Linux program's ticks, byte for byte" \
  own_display bash linux/tests/ticks_same_as_windows.sh
run_beside "running-game check under Wine" own_display bash linux/tests/game_running_under_wine.sh
run_beside "two runs at once, Linux and Windows programs" own_display bash linux/tests/two_runs.sh
run_beside "the window follows the Linux program's changes" \
  own_display bash linux/tests/window_follows_files.sh
run "terminal checklist in tmux" bash terminal/tests/checklist_in_tmux.sh build/native/linux/varnwick

wait_beside

# The fuzz targets one after the other, once nothing else of the suite runs:
# their runs are bounded in time, not in inputs (side by side, the targets
# that write files made a third as many runs or fewer).
fuzz_seconds=${VARNWICK_FUZZ_SECONDS:-12}
fuzz_one() {
  local target=$1 log="build/fuzz/$1.log"
  mkdir -p build/fuzz
  if VARNWICK_FUZZ_NO_BUILD=1 bash scripts/fuzz.sh "$target" "$fuzz_seconds" >"$log" 2>&1; then
    grep -E '^Done [0-9]+ runs' "$log" || tail -n 1 "$log"
  else
    tail -n 40 "$log"
    return 1
  fi
}
for target in $(ls fuzz/*/target.cpp 2>/dev/null | xargs -r -n1 dirname | xargs -r -n1 basename); do
  run "fuzz $target (${fuzz_seconds} s)" fuzz_one "$target"
done

echo "suite time: $((SECONDS - started)) s"
if [ ${#failed[@]} -gt 0 ]; then
  printf 'FAILED: %s\n' "${failed[@]}"
  exit 1
fi
echo "all test stages passed"
