#!/usr/bin/env bash
# Installs what is missing, builds the native core and the Windows binaries,
# and puts the shipped files into dist/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

bash scripts/deps.sh

jobs=$(nproc)
cmake -S . -B build/native -G "Unix Makefiles" -DVARNWICK_BENCH=ON >/dev/null
cmake --build build/native -j "$jobs"

cmake -S . -B build/win32 -G "Unix Makefiles" \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-i686.cmake" -DCMAKE_BUILD_TYPE=Release -DVARNWICK_BENCH=ON >/dev/null
cmake --build build/win32 -j "$jobs"

mkdir -p dist
for f in build/win32/app/varnwick.exe build/win32/splash/brightmoth.dll app/Presets.ini; do
  [ -f "$f" ] && cp -f "$f" dist/
done
# The native Linux program, without its debug information.
mkdir -p dist/linux
strip -o dist/linux/varnwick build/native/linux/varnwick
ls dist dist/linux
