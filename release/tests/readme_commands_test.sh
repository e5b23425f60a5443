#!/usr/bin/env bash
# Runs the commands of README.md and of the archives' README.txt files as they
# are written there, taken from the texts themselves, on the release archives
# and a sample install, in a home folder of its own:
# - the setup that unpacks both archives into one folder, again over it
#   (programs replaced, a changed Presets.ini kept), and the Linux archive's
#   Presets.ini alone where there is none;
# - the backup and the restore of the maps folder: back up, change, restore,
#   and every byte is back; a second backup does not nest;
# - the preset "no textures" only takes suffixes off, and leaves no texture
#   overridden;
# - the bash completion, loaded by the bash-completion package and by the
#   line for ~/.bashrc;
# - the desktop shortcut's command line, and the one folder that the setup,
#   the shortcut and the Flatpak's access name;
# - on Windows (varnwick.exe under Wine, in cmd): the backup and restore with
#   xcopy, and the exit code read with start /wait and %errorlevel%.
# Only the placeholders that stand for the player's own paths are put in:
# the maps folder's line, the game folder in the xcopy lines, /home/deck.
# Usage: readme_commands_test.sh ARCHIVE_FOLDER (what scripts/release.sh
# made); needs the native build and, for the Windows part, a prepared prefix
# (wine_templates of scripts/wine-env.sh) and DISPLAY.
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
archives=$(cd "$1" && pwd)
tools="$root/build/native/tools/sample_install"
work="$root/build/readme-commands"
rm -rf "$work"
mkdir -p "$work"

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

version=$(sed -n 's/^project(varnwick VERSION \([0-9.]*\) .*/\1/p' "$root/CMakeLists.txt")
linux_tar="varnwick-$version-linux-x86_64.tar.gz"
windows_zip="varnwick-$version-windows.zip"
[ -f "$archives/$linux_tar" ] && [ -f "$archives/$windows_zip" ] || {
  echo "FAIL: no $linux_tar and $windows_zip in $archives"
  exit 1
}
# The README.txt files as shipped, with their version put in.
mkdir -p "$work/shipped/linux" "$work/shipped/windows"
tar -xzf "$archives/$linux_tar" -C "$work/shipped/linux" --strip-components=1
unzip -q "$archives/$windows_zip" -d "$work/shipped/windows"
readme_md="$root/README.md"
readme_linux="$work/shipped/linux/README.txt"
readme_windows="$work/shipped/windows/README.txt"

# The Nth (from 1) ```LANG block after the heading line $1 of README.md, up
# to the next heading; a block in a list item is indented.
md_block() { # heading, n, lang
  awk -v heading="$1" -v n="$2" -v lang="$3" '
    { line = $0; sub(/^ +/, "", line) }
    $0 == heading { after = 1; next }
    after && !inside && /^#/ { exit }
    after && !inside && line == "```" lang { count++; if (count == n) { inside = 1 }; next }
    inside && line ~ /^```/ { exit }
    inside { print }' "$readme_md"
}
# The lines indented by at least $2 blanks right after the line that
# contains $1 in a README.txt, without that indentation.
txt_lines() { # file, marker, indent
  awk -v marker="$2" -v indent="$3" '
    index($0, marker) { after = 1; next }
    after && substr($0, 1, indent) == sprintf("%" indent "s", "") { print substr($0, indent + 1); next }
    after { exit }' "$1"
}
# The first line of a text that begins with $2, the leading blanks aside,
# without them.
line_starting() { # text, start
  START=$2 awk '{ line = $0; sub(/^ +/, "", line) } index(line, ENVIRON["START"]) == 1 { print line; exit }' <<<"$1"
}

# A player's machine: a home of its own, the archives in a download folder,
# the game found through VARNWICK_GAME.
game="$work/game"
"$tools/make_sample_install" "$game" >/dev/null
cp -a "$game" "$work/pristine"
downloads="$work/downloads"
mkdir -p "$downloads"
cp "$archives/$linux_tar" "$archives/$windows_zip" "$downloads/"
as_player() { # home, commands: run by bash -e in the download folder
  (cd "$downloads" && env -i HOME="$1" PATH=/usr/bin:/bin VARNWICK_GAME="$game" bash -e -c "$2")
}

# Setup: both archives into one folder; again over it; the Linux archive alone.
check_setup() { # label, setup lines, the Linux archive's Presets.ini line
  local label=$1 setup=$2 presets_only=$3 home="$work/home-setup"
  [ -n "$setup" ] && [ -n "$presets_only" ] || { fail "$label: no setup lines found"; return; }
  rm -rf "$home"
  mkdir -p "$home"
  as_player "$home" "$setup" >"$work/setup.out" 2>&1 || fail "$label: the setup failed: $(cat "$work/setup.out")"
  for file in varnwick varnwick.exe Presets.ini varnwick.1 varnwick.bash; do
    [ -f "$home/varnwick/$file" ] || fail "$label: the setup left no ~/varnwick/$file"
  done
  cmp -s "$home/varnwick/Presets.ini" "$work/shipped/windows/Presets.ini" ||
    fail "$label: ~/varnwick/Presets.ini is not the shipped one"
  printf 'mine{\r\n*\r\n}\r\n' >>"$home/varnwick/Presets.ini"
  cp "$home/varnwick/Presets.ini" "$work/mine.ini"
  echo stale >"$home/varnwick/varnwick"
  echo stale >"$home/varnwick/varnwick.exe"
  as_player "$home" "$setup" >"$work/setup.out" 2>&1 || fail "$label: the setup over it failed: $(cat "$work/setup.out")"
  cmp -s "$home/varnwick/Presets.ini" "$work/mine.ini" || fail "$label: the setup over it replaced Presets.ini"
  cmp -s "$home/varnwick/varnwick" "$work/shipped/linux/varnwick" || fail "$label: the setup over it kept the old varnwick"
  cmp -s "$home/varnwick/varnwick.exe" "$work/shipped/windows/varnwick.exe" ||
    fail "$label: the setup over it kept the old varnwick.exe"
  # Without the Windows archive: its first two lines, then the Presets.ini line.
  rm -rf "$home"
  mkdir -p "$home"
  as_player "$home" "$(head -n 2 <<<"$setup")"$'\n'"$presets_only" >"$work/setup.out" 2>&1 ||
    fail "$label: the Linux archive alone failed: $(cat "$work/setup.out")"
  cmp -s "$home/varnwick/Presets.ini" "$work/shipped/linux/Presets.ini" ||
    fail "$label: the Linux archive alone left no Presets.ini"
  cp "$work/mine.ini" "$home/varnwick/Presets.ini"
  as_player "$home" "$presets_only" >"$work/setup.out" 2>&1 || fail "$label: the Presets.ini line again failed"
  cmp -s "$home/varnwick/Presets.ini" "$work/mine.ini" || fail "$label: the Presets.ini line replaced Presets.ini"
}
md_setup=$(md_block "### Setting it up" 1 sh)
check_setup "README.md" "$md_setup" "$(md_block "### Setting it up" 2 sh)"
check_setup "README.txt" "$(txt_lines "$readme_linux" "In the folder that holds the archives:" 4)" \
  "$(txt_lines "$readme_linux" "from this one instead of the two unzip lines" 4)"
[ "$(tail -n 1 <<<"$md_setup")" = "./varnwick --list" ] || fail "README.md's setup does not end with ./varnwick --list"

# A home where the setup has run, for the rest.
home="$work/home"
mkdir -p "$home"
as_player "$home" "$md_setup" >"$work/list.out" 2>&1 || fail "README.md's setup and --list failed: $(cat "$work/list.out")"
grep -q "^Game folder: $game " "$work/list.out" || fail "--list after the setup: $(cat "$work/list.out")"

# Backup and restore: the maps folder's line put in, the other two as written.
check_backup() { # label, the three lines
  local label=$1 lines=$2 maps_line backup restore
  maps_line=$(sed -n 1p <<<"$lines")
  backup=$(sed -n 2p <<<"$lines")
  restore=$(sed -n 3p <<<"$lines")
  [[ "$maps_line" == maps=* ]] && [[ "$backup" == *"# back up" ]] && [[ "$restore" == *"# restore" ]] ||
    { fail "$label: no backup and restore lines found: $lines"; return; }
  rm -rf "$home/DX2-Maps-backup" "$game"
  cp -a "$work/pristine" "$game"
  local set_maps="maps=\"$game/Content/DX2/Maps\""
  as_player "$home" "$set_maps"$'\n'"$backup" || fail "$label: the backup failed"
  diff -r "$work/pristine/Content/DX2/Maps" "$home/DX2-Maps-backup" >/dev/null || fail "$label: the backup is not the maps folder"
  as_player "$home" "$set_maps"$'\n'"$backup" || fail "$label: a second backup failed"
  [ ! -e "$home/DX2-Maps-backup/Maps" ] || fail "$label: a second backup nested the folder"
  as_player "$home" "cd ~/varnwick && ./varnwick all textures silent" || fail "$label: the preset between failed"
  diff -r "$work/pristine" "$game" >/dev/null && fail "$label: the preset between changed nothing"
  as_player "$home" "$set_maps"$'\n'"$restore" || fail "$label: the restore failed"
  diff -r "$work/pristine" "$game" >/dev/null || fail "$label: the restore did not bring every byte back"
  [ ! -e "$game/Content/DX2/Maps/DX2-Maps-backup" ] || fail "$label: the restore nested the backup"
}
check_backup "README.md" "$(md_block "### Setting it up" 3 sh)"
check_backup "README.txt" "$(txt_lines "$readme_linux" "its target is there or not):" 4)"

# "no textures" brings every record of a custom texture to the plain form:
# it only takes suffixes off, and afterwards --list ticks nothing.
rm -rf "$game"
cp -a "$work/pristine" "$game"
as_player "$home" "cd ~/varnwick && ./varnwick no textures silent" || fail "no textures failed"
"$tools/ibd_name_diff" "$work/pristine" "$game" >"$work/no-textures.diff"
grep -q ' -> ' "$work/no-textures.diff" || fail "no textures took no suffix off the sample install"
! grep -v ': record [0-9]*: \([^ ]*\)__overriden -> \1$' "$work/no-textures.diff" ||
  fail "no textures changed more than suffixes taken off"
as_player "$home" "cd ~/varnwick && ./varnwick --list" >"$work/list.out" 2>&1 || fail "--list failed"
! grep -q '^\[x\]' "$work/list.out" || fail "after no textures --list still ticks: $(grep '^\[x\]' "$work/list.out")"
grep -q 'preset `no textures`.*brings every record' <<<"$(tr '\n' ' ' <"$readme_md")" ||
  fail "README.md does not say what no textures brings back"

# The completion: installed as written, loaded by the bash-completion package
# and by the ~/.bashrc line.
check_completion() { # label, install lines
  local label=$1 lines=$2 loaded
  [ -n "$lines" ] || { fail "$label: no completion lines found"; return; }
  rm -rf "$home/.local/share/bash-completion" "$home/.bashrc"
  as_player "$home" "cd ~/varnwick"$'\n'"$lines" || fail "$label: the install lines failed"
  loaded=$(env -i HOME="$home" PATH=/usr/bin:/bin bash -c \
    'source /usr/share/bash-completion/bash_completion && __load_completion varnwick && complete -p varnwick' 2>&1)
  [ "$loaded" = "complete -F _varnwick varnwick" ] || fail "$label: bash-completion did not load it: $loaded"
}
check_completion "README.md" "$(md_block "### Presets from the terminal" 2 sh)"
check_completion "README.txt" "$(line_starting "$(cat "$readme_linux")" "install -Dm644 varnwick.bash")"
for text in "$(md_block "### Presets from the terminal" 3 sh)" \
  "$(line_starting "$(cat "$readme_linux")" "echo 'source ~/.local/share/bash-completion")"; do
  rm -f "$home/.bashrc"
  as_player "$home" "$text" || fail "the ~/.bashrc line failed: $text"
  loaded=$(env -i HOME="$home" PATH=/usr/bin:/bin bash --norc -c 'source ~/.bashrc && complete -p varnwick' 2>&1)
  [ "$loaded" = "complete -F _varnwick varnwick" ] || fail "the ~/.bashrc line did not load it: $loaded"
done
[ -f /usr/share/bash-completion/bash_completion ] || fail "the bash-completion package is not installed here"

# The shortcut's command line, with this home for /home/deck, fed the Enter
# it waits for; and one folder in the setup, the shortcut and the Flatpak.
check_shortcut() { # label, desktop entry lines, the Flatpak's override line, the setup
  local label=$1 entry=$2 flatpak=$3 setup=$4 path exec folder
  path=$(sed -n 's/^ *Path=//p' <<<"$entry")
  exec=$(sed -n 's/^ *Exec=//p' <<<"$entry")
  [ -n "$path" ] && [ -n "$exec" ] || { fail "$label: no Path= and Exec= found"; return; }
  folder=$(sed -n 's|^mkdir -p ~/\(.*\)$|/home/deck/\1|p' <<<"$setup")
  [ "$path" = "$folder" ] || fail "$label: the shortcut's Path=$path, the setup's folder $folder"
  [[ "$exec" == *"$folder/varnwick "* ]] || fail "$label: the shortcut runs $exec, not from $folder"
  [[ "$flatpak" == *"--filesystem=$folder "* ]] || fail "$label: the Flatpak gets access to: $flatpak"
  cp -a "$work/pristine/." "$game"
  local out
  out=$( (cd "${path/#\/home\/deck/$home}" && echo | env -i HOME="$home" PATH=/usr/bin:/bin VARNWICK_GAME="$game" \
    bash -c "eval \"\$1\"" _ "${exec//\/home\/deck/$home}") 2>&1) || fail "$label: the shortcut's command failed: $out"
  [[ "$out" == *'Applied the preset "all textures".'* ]] || fail "$label: the shortcut's command said: $out"
}
check_shortcut "README.md" "$(md_block "### A desktop shortcut" 1 ini)" \
  "$(line_starting "$(md_block "### The window on Linux: varnwick.exe with the game's Proton" 1 sh)" "flatpak override")" \
  "$md_setup"
linux_text=$(cat "$readme_linux")
check_shortcut "README.txt" "$(grep -E '^ *(Path|Exec)=' <<<"$linux_text")" \
  "$(line_starting "$linux_text" "flatpak override")" \
  "$(txt_lines "$readme_linux" "In the folder that holds the archives:" 4)"
grep -q "cd /home/deck/varnwick$" <<<"$(md_block "### The window on Linux: varnwick.exe with the game's Proton" 1 sh)" ||
  fail "README.md's Flatpak lines start the window elsewhere"

# Windows: the README.txt's xcopy pair and start /wait, in cmd under Wine.
source "$root/scripts/wine-env.sh"
if [ -n "${DISPLAY:-}" ] && wine_has_template "$VARNWICK_WINEARCH"; then
  wine_use_copy "$work/prefix"
  trap 'wineserver -k 2>/dev/null || true' EXIT
  wine_server_start
  windows_game="$WINEPREFIX/drive_c/Games/DXIW"
  mkdir -p "$(dirname "$windows_game")"
  cp -a "$work/pristine" "$windows_game"
  wine_set_game_folder 'C:\Games\DXIW'
  windows_text=$(tr -d '\r' <"$readme_windows")
  backup=$(line_starting "$windows_text" 'xcopy "C:\Games\DXIW\Content\DX2\Maps"')
  restore=$(line_starting "$windows_text" 'xcopy "%USERPROFILE%\DX2-Maps-backup"')
  start=$(line_starting "$windows_text" "start /wait varnwick.exe")
  [ -n "$backup" ] && [ -n "$restore" ] && [ -n "$start" ] || fail "README.txt (Windows): no xcopy and start /wait lines found"
  # The game lies at C:\Games\DXIW, the placeholder of the lines.
  run_cmd() { # lines of a batch file, run in the unpacked archive's folder
    printf '@echo off\r\n%s\r\n' "${1//$'\n'/$'\r\n'}" >"$work/shipped/windows/readme.bat"
    (cd "$work/shipped/windows" && timeout 300 wine cmd /c readme.bat 2>/dev/null | tr -d '\r')
  }
  run_cmd "$backup" >/dev/null
  user_folder=$(wine cmd /c echo %USERPROFILE% 2>/dev/null | tr -d '\r')
  backup_folder=$(winepath -u "$user_folder\\DX2-Maps-backup" 2>/dev/null)
  diff -r "$work/pristine/Content/DX2/Maps" "$backup_folder" >/dev/null ||
    fail "README.txt (Windows): the xcopy backup is not the maps folder"
  code=$(run_cmd "$start"$'\n'"echo %errorlevel%" | tail -n 1)
  [ "$code" = "0" ] || fail "README.txt (Windows): start /wait and echo %errorlevel% gave [$code]"
  diff -r "$work/pristine" "$windows_game" >/dev/null && fail "README.txt (Windows): the preset changed nothing"
  code=$(run_cmd "${start/all textures/rusty pipes}"$'\n'"echo %errorlevel%" | tail -n 1)
  [ "$code" = "2" ] || fail "README.txt (Windows): a preset of no name gave [$code], not 2"
  run_cmd "$restore" >/dev/null
  diff -r "$work/pristine" "$windows_game" >/dev/null ||
    fail "README.txt (Windows): the xcopy restore did not bring every byte back"
  wineserver -k 2>/dev/null || true
else
  echo "no DISPLAY or Wine template: the Windows README's commands were not run"
fi

if [ "$failures" -ne 0 ]; then
  echo "$failures README command checks failed"
  exit 1
fi
echo "the READMEs' commands ran as written: setup twice and alone, backup and restore, no textures, completion, the shortcut and its folder, and on Windows xcopy and start /wait"
