#!/usr/bin/env bash
# Builds everything and runs every test: the native core suite, the same suite
# under Wine, and the end-to-end tests of the real binaries under Wine and Xvfb.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

bash scripts/build.sh

source scripts/wine-env.sh
trap xvfb_stop EXIT
xvfb_start 24
wine_prepare

status=0
echo "== native tests"
ctest --test-dir build/native --output-on-failure -j "$(nproc)" || status=1
echo "== Windows tests under Wine"
ctest --test-dir build/win32 --output-on-failure -j "$(nproc)" || status=1
exit $status
