#!/usr/bin/env bash
# Runs one fuzz target for a while: scripts/fuzz.sh TARGET SECONDS
# Without arguments, lists the targets. New findings land in build/fuzz/findings/TARGET;
# copy a finding into fuzz/TARGET/corpus to keep it as a regression case.
# VARNWICK_FUZZ_NO_BUILD=1 uses what is built already (for runs side by side).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

if [ "${VARNWICK_FUZZ_NO_BUILD:-}" != 1 ]; then
  bash scripts/deps.sh
  CC=clang CXX=clang++ cmake -S . -B build/fuzz -DVARNWICK_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build build/fuzz --target fuzz_targets -j "$(nproc)" >/dev/null
fi

targets=$(ls fuzz/*/target.cpp | xargs -n1 dirname | xargs -n1 basename)
if [ $# -lt 1 ]; then
  echo "targets:" $targets
  exit 0
fi
target=$1
seconds=${2:-60}
echo "$targets" | grep -qx "$target" || { echo "no such target: $target" >&2; exit 2; }

findings="build/fuzz/findings/$target"
work="build/fuzz/corpus/$target"
mkdir -p "$findings" "$work"
dict=()
[ -f "fuzz/$target/dictionary" ] && dict=(-dict="fuzz/$target/dictionary")
exec "build/fuzz/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
  -artifact_prefix="$findings/" "${dict[@]}" "$work" "fuzz/$target/corpus"
