#!/usr/bin/env bash
# Builds the release twice, once from this tree and once from a copy of it at
# another path into another build folder, and checks it:
# - the two builds give byte-identical archives and SHA256SUMS;
# - each archive holds exactly its listed files, and SHA256SUMS verifies;
# - the archives' names, the Linux program's --version and both Windows
#   files' version resources name one version;
# - the Windows archive, unpacked into an empty folder, applies a preset from
#   there under a fresh Wine prefix on a copy of the sample install, and the
#   Linux archive's program does the same in an empty root (chroot):
#   each changes exactly the name fields that the tested Linux build changes,
#   and nothing else;
# - every command of the READMEs that can run here works as written
#   (readme_commands_test.sh);
# - in that root, the Linux program's checklist opens in a terminal (tmux)
#   with the terminal's description in each place where distributions keep
#   them, and says so and ends with 1 where there is none.
# Needs the native build (scripts/build.sh) and a prepared prefix to copy
# (wine_templates of scripts/wine-env.sh), and DISPLAY for Wine.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"
work="$root/build/release-test"
tools="$root/build/native/tools/sample_install"
rm -rf "$work"
mkdir -p "$work"

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# Release builds run with a few jobs each, beside the suite's other stages.
export VARNWICK_RELEASE_JOBS=${VARNWICK_RELEASE_JOBS:-6}
epoch=$(git log -1 --format=%ct)

# The copy: the tree's files (tracked and new, without build output) at a
# longer path, built in a build folder of another name.
copy="$work/another/place/for/the/source"
mkdir -p "$copy"
git ls-files -z --cached --others --exclude-standard |
  tar --null --files-from=- --ignore-failed-read -cf - 2>/dev/null | tar -xf - -C "$copy"

first="$work/first" second="$work/second"
SOURCE_DATE_EPOCH=$epoch VARNWICK_RELEASE_BUILD="$work/build-first" VARNWICK_RELEASE_OUT="$first" \
  bash scripts/release.sh >"$work/first.log" 2>&1 &
first_build=$!
SOURCE_DATE_EPOCH=$epoch VARNWICK_RELEASE_BUILD="$work/b2" VARNWICK_RELEASE_OUT="$second" \
  bash "$copy/scripts/release.sh" >"$work/second.log" 2>&1 &
second_build=$!
built=0
wait "$first_build" || { cat "$work/first.log"; built=1; }
wait "$second_build" || { cat "$work/second.log"; built=1; }
[ "$built" -eq 0 ] || { echo "FAIL: a release build failed"; exit 1; }

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$work/build-first/linux/CMakeCache.txt")
windows_zip="varnwick-$version-windows.zip"
linux_tar="varnwick-$version-linux-x86_64.tar.gz"
plugin_zip="brightmoth-$version-win32.zip"
echo "version $version"

# Same bytes from both builds.
if diff -r "$first" "$second" >/dev/null; then
  echo "both builds: the same bytes ($(cd "$first" && ls | tr '\n' ' '))"
else
  fail "the two builds differ:"
  (cd "$first" && sha256sum ./*)
  (cd "$second" && sha256sum ./*)
fi

# Exactly the listed files.
[ "$(cd "$first" && ls | LC_ALL=C sort | tr '\n' ' ')" = \
  "$(printf '%s\n' SHA256SUMS "$plugin_zip" "$linux_tar" "$windows_zip" | LC_ALL=C sort | tr '\n' ' ')" ] ||
  fail "dist holds $(ls "$first" | tr '\n' ' ')"
(cd "$first" && sha256sum --quiet -c SHA256SUMS) || fail "SHA256SUMS does not verify"
[ "$(wc -l <"$first/SHA256SUMS")" -eq 3 ] || fail "SHA256SUMS holds $(wc -l <"$first/SHA256SUMS") lines"

expect_entries() {
  local archive=$1 expected=$2 listed
  case "$archive" in
  *.zip) listed=$(unzip -Z1 "$first/$archive" | LC_ALL=C sort | tr '\n' ' ') ;;
  *) listed=$(tar -tzf "$first/$archive" | LC_ALL=C sort | tr '\n' ' ') ;;
  esac
  [ "$listed" = "$expected" ] || fail "$archive holds: $listed; expected: $expected"
}
expect_entries "$windows_zip" "LICENSE.txt Presets.ini README.txt varnwick.exe "
expect_entries "$plugin_zip" "LICENSE.txt README.txt brightmoth.dll "
top="varnwick-$version"
expect_entries "$linux_tar" \
  "$top/ $top/LICENSE $top/Presets.ini $top/README.txt $top/varnwick $top/varnwick.1 $top/varnwick.bash "

windows="$work/windows" linux_root="$work/linux-root" plugin="$work/plugin"
mkdir -p "$windows" "$linux_root" "$plugin"
unzip -q "$first/$windows_zip" -d "$windows"
unzip -q "$first/$plugin_zip" -d "$plugin"
tar -xzf "$first/$linux_tar" -C "$linux_root"
linux="$linux_root/$top"

# Owners, modes and times as release.sh sets them.
TZ=UTC tar -tvzf "$first/$linux_tar" --numeric-owner | awk -v epoch_day="$(date -u -d "@$epoch" +%F)" '
  $2 != "0/0" || $4 != epoch_day { bad = bad $0 "\n" }
  $1 !~ /^(drwxr-xr-x|-rwxr-xr-x|-rw-r--r--)$/ { bad = bad $0 "\n" }
  END { if (bad != "") { printf "%s", bad; exit 1 } }' || fail "tar entries with other owners, modes or dates"

# Text files: the Windows ones with CR LF on every line, the Linux ones with LF.
for f in "$windows/README.txt" "$windows/LICENSE.txt" "$plugin/README.txt" "$plugin/LICENSE.txt"; do
  [ "$(grep -c $'\r$' "$f")" -eq "$(wc -l <"$f")" ] || fail "${f#"$work"/} has lines without CR LF"
done
for f in "$linux/README.txt" "$linux/LICENSE"; do
  ! grep -q $'\r' "$f" || fail "${f#"$work"/} has CR"
done
for f in "$windows/README.txt" "$linux/README.txt" "$plugin/README.txt"; do
  grep -q "$version" "$f" || fail "${f#"$work"/} does not name version $version"
  ! grep -q '@VERSION@' "$f" || fail "${f#"$work"/} still has @VERSION@"
done
grep -q '^MIT License' "$linux/LICENSE" || fail "LICENSE is not the MIT licence"
cmp -s "$linux/LICENSE" LICENSE || fail "the Linux archive's LICENSE is not the tree's"

# One version everywhere.
[ "$("$linux/varnwick" --version)" = "varnwick $version" ] ||
  fail "--version says \"$("$linux/varnwick" --version)\""
IFS=. read -r major minor patch <<<"$version"
for exe in "$windows/varnwick.exe" "$plugin/brightmoth.dll"; do
  rc=$(i686-w64-mingw32-windres -i "$exe" -O rc 2>&1) || { fail "no resources in $exe: $rc"; continue; }
  for line in "FILEVERSION $major, $minor, $patch, 0" "PRODUCTVERSION $major, $minor, $patch, 0" \
    "VALUE \"FileVersion\", \"$version\"" "VALUE \"ProductVersion\", \"$version\""; do
    grep -qF "$line" <<<"$rc" || fail "$(basename "$exe")'s version resource lacks: $line"
  done
done

# The plug-in as shipped exports show, undecorated, and needs only the system.
exports=$(i686-w64-mingw32-objdump -p "$plugin/brightmoth.dll" | sed -n '/\[Ordinal\/Name Pointer\] Table/,/^$/p')
[ "$(grep -c '\]' <<<"$exports")" -eq 2 ] && grep -q '\] show$' <<<"$exports" ||
  fail "brightmoth.dll's exports are not show alone: $exports"
for exe in "$windows/varnwick.exe" "$plugin/brightmoth.dll"; do
  imports=$(i686-w64-mingw32-objdump -p "$exe" | sed -n 's/^\s*DLL Name: //p' | tr 'A-Z' 'a-z')
  for dll in $imports; do
    case "$dll" in
    advapi32.dll | comctl32.dll | gdi32.dll | kernel32.dll | msvcrt.dll | ole32.dll | oleaut32.dll | user32.dll | winmm.dll) ;;
    *) fail "$(basename "$exe") imports $dll" ;;
    esac
  done
done

# The Linux program is one static file that no other one is needed for.
file -b "$linux/varnwick" | grep -q 'statically linked' || fail "varnwick is not statically linked: $(file -b "$linux/varnwick")"
! ldd "$linux/varnwick" >/dev/null 2>&1 || fail "ldd finds libraries for varnwick"

# The reference: what the tested Linux build changes on a fresh sample install.
preset=(city lights silent)
"$tools/make_sample_install" "$work/original" >/dev/null
cp -a "$work/original" "$work/reference"
(cd "$work/reference" && "$root/build/native/linux/varnwick" --game "$work/reference" \
  --presets "$root/app/Presets.ini" "${preset[@]}") || fail "the tested build ended with $?"
"$tools/ibd_name_diff" "$work/original" "$work/reference" >"$work/reference.diff"
# A preset only adds suffixes: every change is a name field taking it.
if ! grep -q ' -> .*__overriden$' "$work/reference.diff" ||
  grep -v ': record [0-9]*: \([^ ]*\) -> \1__overriden$' "$work/reference.diff"; then
  fail "the reference run changed more than name fields taking the suffix"
fi
echo "$(wc -l <"$work/reference.diff") name fields change"

# The Windows archive, from its own folder, in a fresh prefix.
prefix="$work/prefix"
source scripts/wine-env.sh
wine_use_copy "$prefix"
trap 'wineserver -k 2>/dev/null || true' EXIT
game="$prefix/drive_c/Games/Deus Ex - Invisible War"
mkdir -p "$(dirname "$game")"
cp -a "$work/original" "$game"
wine_server_start
wine_set_game_folder 'C:\Games\Deus Ex - Invisible War'
status=0
(cd "$windows" && timeout 300 wine ./varnwick.exe "${preset[@]}") >/dev/null 2>&1 || status=$?
wineserver -k 2>/dev/null || true
[ "$status" -eq 0 ] || fail "varnwick.exe from the archive ended with $status"
"$tools/ibd_name_diff" "$work/original" "$game" >"$work/windows.diff"
cmp -s "$work/reference.diff" "$work/windows.diff" ||
  { fail "varnwick.exe from the archive changed other fields:"; diff "$work/reference.diff" "$work/windows.diff" || true; }

# The Linux archive's program in a root that holds only it and the install
# (as root; otherwise in a user namespace of its own, where that is allowed).
in_root=(/usr/sbin/chroot "$linux_root")
[ "$(id -u)" -eq 0 ] || in_root=(/usr/bin/unshare --map-root-user "${in_root[@]}")
cp -a "$work/original" "$linux_root/game"
status=0
env -i "${in_root[@]}" "/$top/varnwick" --game /game --presets "/$top/Presets.ini" \
  "${preset[@]}" || status=$?
[ "$status" -eq 0 ] || fail "the Linux archive's program ended with $status in an empty root"
version_in_root=$(env -i "${in_root[@]}" "/$top/varnwick" --version 2>&1) || true
[ "$version_in_root" = "varnwick $version" ] || fail "--version in an empty root: $version_in_root"
"$tools/ibd_name_diff" "$work/original" "$linux_root/game" >"$work/linux.diff"
cmp -s "$work/reference.diff" "$work/linux.diff" ||
  { fail "the Linux archive's program changed other fields:"; diff "$work/reference.diff" "$work/linux.diff" || true; }

# The checklist in the empty root: the static program brings ncurses, the
# root brings only the terminal's description, in one place at a time.
description=$(find /usr/share/terminfo /lib/terminfo -path '*/t/tmux-256color' | head -n 1)
[ -n "$description" ] || fail "no description of tmux-256color on this machine"
socket="varnwick-release-$$"
pane() { tmux -L "$socket" capture-pane -p -t release; }
wait_pane() {
  local i
  for ((i = 0; i < 1200; i++)); do
    pane 2>/dev/null | grep -qF -- "$1" && return 0
    sleep 0.05
  done
  return 1
}
checklist_in_root() { # the place of the description ("" for none), then env words
  local place=$1
  shift
  rm -rf "$linux_root/etc" "$linux_root/lib" "$linux_root/usr" "$linux_root/mine" "$linux_root/home"
  if [ -n "$place" ]; then
    mkdir -p "$linux_root$place/t"
    cp "$description" "$linux_root$place/t/"
  fi
  tmux -L "$socket" kill-server 2>/dev/null || true
  # A new server once the last one is gone.
  local i
  for ((i = 0; i < 1200; i++)); do
    tmux -L "$socket" -f /dev/null new-session -d -s release -x 80 -y 24 \
      "env -i TERM=tmux-256color $* ${in_root[*]} /$top/varnwick --game /game --checklist; echo \"EXITED \$?\"; sleep 600" \
      2>/dev/null && return 0
    sleep 0.05
  done
  fail "tmux did not start"
}
for place in /usr/share/terminfo /lib/terminfo /etc/terminfo; do
  checklist_in_root "$place"
  wait_pane "Read 5 IBD files." || fail "the checklist did not open with the description in $place: $(pane)"
  tmux -L "$socket" send-keys -t release q
  wait_pane "EXITED 0" || fail "the checklist did not end with 0 ($place): $(pane)"
done
checklist_in_root /mine TERMINFO=/mine
wait_pane "Read 5 IBD files." || fail "the checklist did not open with TERMINFO: $(pane)"
checklist_in_root /home/player/.terminfo HOME=/home/player
wait_pane "Read 5 IBD files." || fail "the checklist did not open with ~/.terminfo: $(pane)"
checklist_in_root ""
wait_pane "EXITED 1" || fail "with no description the checklist did not end with 1: $(pane)"
wait_pane '"tmux-256color" (TERM) is not known here' || fail "with no description nothing was said: $(pane)"
tmux -L "$socket" kill-server 2>/dev/null || true
rm -rf "$linux_root/etc" "$linux_root/lib" "$linux_root/usr" "$linux_root/mine" "$linux_root/home"

# The READMEs' commands, as they are written there, on these archives.
bash release/tests/readme_commands_test.sh "$first" || fail "a README command does not work as written"

if [ "$failures" -ne 0 ]; then
  echo "$failures release checks failed"
  exit 1
fi
echo "release $version: the archives hold their files, verify, name one version, run as shipped, and rebuild to the same bytes"
