#!/usr/bin/env bash
# Builds everything and runs every test: the native core suite (also under
# AddressSanitizer and UndefinedBehaviorSanitizer), the same suite built for
# Windows under Wine, the end-to-end tests of the real binaries under Wine and
# Xvfb, the Linux program against varnwick.exe on copies of one install, the
# two programs run two at a time on one install, and a
# bounded run of every fuzz target; first it checks that no folder includes a
# folder above it (scripts/check_layers.sh).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
jobs=$(nproc)

bash scripts/build.sh

source scripts/wine-env.sh
trap xvfb_stop EXIT
xvfb_start 24
wine_prepare
wine_template
wine_server_start

failed=()
run() {
  local label=$1
  shift
  echo "== $label"
  "$@" || failed+=("$label")
}

run "layering" bash scripts/check_layers.sh
run "native tests" ctest --test-dir build/native --output-on-failure -j "$jobs"
run "Windows tests under Wine" ctest --test-dir build/win32 --output-on-failure -j "$jobs"
run "Linux and Windows programs, byte for byte" bash linux/tests/same_as_windows.sh
run "running-game check under Wine" bash linux/tests/game_running_under_wine.sh
run "two runs at once, Linux and Windows programs" bash linux/tests/two_runs.sh

echo "== sanitizer build"
cmake -S . -B build/sanitize -DVARNWICK_SANITIZE=ON >/dev/null
cmake --build build/sanitize -j "$jobs" >/dev/null
run "native tests under ASan and UBSan" ctest --test-dir build/sanitize --output-on-failure -j "$jobs"

fuzz_seconds=${VARNWICK_FUZZ_SECONDS:-12}
fuzz_one() {
  local target=$1 log="build/fuzz/$1.log"
  mkdir -p build/fuzz
  if bash scripts/fuzz.sh "$target" "$fuzz_seconds" >"$log" 2>&1; then
    grep -E '^Done [0-9]+ runs' "$log" || tail -n 1 "$log"
  else
    tail -n 40 "$log"
    return 1
  fi
}
for target in $(ls fuzz/*/target.cpp 2>/dev/null | xargs -r -n1 dirname | xargs -r -n1 basename); do
  run "fuzz $target (${fuzz_seconds} s)" fuzz_one "$target"
done

if [ ${#failed[@]} -gt 0 ]; then
  printf 'FAILED: %s\n' "${failed[@]}"
  exit 1
fi
echo "all test stages passed"
