#!/usr/bin/env bash
# Runs the benchmarks at full-pack scale (5,000 custom textures, 150 IBDs of
# 3,000 records) and prints each figure as a ratio to its floor:
# - natively, the override engine against reading the same table bytes once,
#   with one read per file, and the terminal checklist's keys against theirs;
# - under Wine, the real dist/varnwick.exe on the command line and in the
#   window against the project's floor program (list the folders, read every
#   IBD once), in a Wine prefix of its own, 64-bit unless VARNWICK_WINEARCH
#   is win32, and it says which kind it ran in; beside the command-line runs,
#   the least a windowed program doing their job takes (the window floor).
# Extra arguments go to the native benchmark; VARNWICK_BENCH_REPETITIONS and
# VARNWICK_WINE_BENCH_RUNS set the number of runs.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

bash scripts/build.sh >/dev/null
cmake -S . -B build/bench -DVARNWICK_BENCH=ON -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/bench --target override_bench make_large_install -j "$(nproc)" >/dev/null

echo "== native engine"
# The repetitions of all benchmarks in a random order, so that each best time,
# the floor's too, is taken from across the whole run.
build/bench/bench/override_bench --benchmark_repetitions="${VARNWICK_BENCH_REPETITIONS:-5}" \
  --benchmark_enable_random_interleaving=true --benchmark_color=false "$@"

echo
echo "== the real program under Wine"
install="$root/build/bench/wine-install"
build/bench/bench/make_large_install "$install"
cp app/Presets.ini "$install/"
# A 64-bit prefix by default, as players run the program (Proton, the
# launchers, today's Windows); VARNWICK_WINEARCH=win32 measures in a 32-bit one.
export VARNWICK_WINEARCH="${VARNWICK_WINEARCH:-win64}"
export VARNWICK_WINEPREFIX="$root/build/wine/bench-$VARNWICK_WINEARCH"
source scripts/wine-env.sh
trap xvfb_stop EXIT
xvfb_start 24
wine_prepare
wine_server_start
case "$VARNWICK_WINEARCH" in
win64) echo "in a 64-bit Wine prefix (win64: the 32-bit program under WoW64, as players run it)" ;;
*) echo "in a 32-bit Wine prefix (win32)" ;;
esac
wine build/win32/bench/wine_bench.exe --varnwick="$root/dist/varnwick.exe" \
  --floor="$root/build/win32/bench/varnwick_floor.exe" \
  --window-floor="$root/build/win32/bench/window_floor.exe" --install="$install" \
  --runs="${VARNWICK_WINE_BENCH_RUNS:-5}"
