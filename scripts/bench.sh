#!/usr/bin/env bash
# Runs the benchmark of the override engine at full-pack scale (5,000 custom
# textures, 150 IBDs of 3,000 records) and prints each figure as a ratio to
# the floor: reading the same table bytes once, with one read per file.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

bash scripts/deps.sh
cmake -S . -B build/bench -DVARNWICK_BENCH=ON -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/bench --target override_bench -j "$(nproc)" >/dev/null
exec build/bench/bench/override_bench --benchmark_repetitions="${VARNWICK_BENCH_REPETITIONS:-5}" --benchmark_color=false \
  "$@"
