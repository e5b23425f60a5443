#!/usr/bin/env bash
# Builds the release from this tree and writes into dist/release/:
#   varnwick-VERSION-windows.zip         varnwick.exe, Presets.ini, README.txt, LICENSE.txt
#   varnwick-VERSION-linux-x86_64.tar.gz varnwick-VERSION/ with varnwick, Presets.ini,
#                                        README.txt, LICENSE, varnwick.1, varnwick.bash
#   brightmoth-VERSION-win32.zip         brightmoth.dll, README.txt, LICENSE.txt
#   SHA256SUMS                           over the three (sha256sum -c SHA256SUMS)
# The version is the CMake project's. Two runs on one commit give the same
# bytes wherever the tree and the build folder are: the compilers map the
# tree's paths away, the Windows files carry no link time, and every archive
# entry has the commit's time, fixed owners and modes, in a fixed order.
#   VARNWICK_RELEASE_BUILD  build folder (default build/release)
#   VARNWICK_RELEASE_OUT    output folder (default dist/release)
#   SOURCE_DATE_EPOCH       the entries' time (default: the commit's, from git)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
build=${VARNWICK_RELEASE_BUILD:-$root/build/release}
out=${VARNWICK_RELEASE_OUT:-$root/dist/release}
jobs=${VARNWICK_RELEASE_JOBS:-$(nproc)}

fail() {
  echo "release: $*" >&2
  exit 1
}

manual=linux/varnwick.1
completion=linux/varnwick.bash
for f in "$manual" "$completion"; do
  [ -f "$f" ] || fail "$f is missing (the Linux archive ships it); nothing was built"
done
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  SOURCE_DATE_EPOCH=$(git -C "$root" log -1 --format=%ct 2>/dev/null) ||
    fail "no SOURCE_DATE_EPOCH and no git history to take the commit's time from"
fi
export SOURCE_DATE_EPOCH
if [ -n "$(git -C "$root" status --porcelain --untracked-files=no 2>/dev/null)" ]; then
  echo "release: the tree has changes not committed: the archives are not those of its commit" >&2
fi

bash scripts/deps.sh

mkdir -p "$build"
build=$(cd "$build" && pwd)
# The shipped programs alone: no test is configured, so no GoogleTest is needed.
cmake -S . -B "$build/linux" -G "Unix Makefiles" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVARNWICK_TESTS=OFF >/dev/null
cmake --build "$build/linux" -j "$jobs" --target varnwick_linux >/dev/null
cmake -S . -B "$build/win32" -G "Unix Makefiles" \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-i686.cmake" -DCMAKE_BUILD_TYPE=Release \
  -DVARNWICK_TESTS=OFF >/dev/null
cmake --build "$build/win32" -j "$jobs" --target varnwick brightmoth >/dev/null

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/linux/CMakeCache.txt")
[ -n "$version" ] || fail "no project version in $build/linux/CMakeCache.txt"

stage="$build/stage"
rm -rf "$stage"
windows="$stage/windows" linux="$stage/linux/varnwick-$version" plugin="$stage/brightmoth"
mkdir -p "$windows" "$linux" "$plugin"

# The guides are kept with LF line ends; the Windows ones get CR LF.
guide() { sed "s/@VERSION@/$version/g" "release/$1"; }
crlf() { sed 's/\r$//; s/$/\r/'; }

# Without their symbol tables; strip stamps the files with SOURCE_DATE_EPOCH.
i686-w64-mingw32-strip -o "$windows/varnwick.exe" "$build/win32/app/varnwick.exe"
cp app/Presets.ini "$windows/Presets.ini"
guide README-windows.txt | crlf >"$windows/README.txt"
crlf <LICENSE >"$windows/LICENSE.txt"

strip -o "$linux/varnwick" "$build/linux/linux/varnwick"
cp app/Presets.ini "$linux/Presets.ini"
guide README-linux.txt >"$linux/README.txt"
cp LICENSE "$linux/LICENSE"
cp "$manual" "$linux/varnwick.1"
cp "$completion" "$linux/varnwick.bash"

i686-w64-mingw32-strip -o "$plugin/brightmoth.dll" "$build/win32/splash/brightmoth.dll"
guide README-brightmoth.txt | crlf >"$plugin/README.txt"
crlf <LICENSE >"$plugin/LICENSE.txt"

# Fixed modes and times on everything that goes into an archive.
find "$stage" -type d -exec chmod 0755 {} +
find "$stage" -type f -exec chmod 0644 {} +
chmod 0755 "$linux/varnwick"
find "$stage" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +

# zip keeps local times: in UTC they are the commit's on every machine. -X
# leaves out the owners and the extra time fields, -D the folder entries.
zip_folder() {
  local folder=$1 archive=$2
  rm -f "$archive"
  (cd "$folder" && find . -type f -printf '%P\n' | LC_ALL=C sort |
    TZ=UTC zip -X -D -q -9 "$archive" -@)
}

rm -rf "$out"
mkdir -p "$out"
out=$(cd "$out" && pwd)
windows_zip="varnwick-$version-windows.zip"
linux_tar="varnwick-$version-linux-x86_64.tar.gz"
plugin_zip="brightmoth-$version-win32.zip"
zip_folder "$windows" "$out/$windows_zip"
zip_folder "$plugin" "$out/$plugin_zip"
tar --sort=name --format=gnu --owner=0 --group=0 --numeric-owner \
  --mtime="@$SOURCE_DATE_EPOCH" -C "$stage/linux" -cf - "varnwick-$version" |
  gzip -n -9 >"$out/$linux_tar"
(cd "$out" && sha256sum "$windows_zip" "$linux_tar" "$plugin_zip" >SHA256SUMS)
(cd "$out" && ls -l "$windows_zip" "$linux_tar" "$plugin_zip" SHA256SUMS)
