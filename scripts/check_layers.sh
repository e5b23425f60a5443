#!/usr/bin/env bash
# Fails when a folder includes a folder above it, or when a file that is not
# marked `_win` includes the platform. Layers, bottom to top:
#   core -> catalogue, custom -> ibd -> presets -> checklist -> app, linux -> terminal
# (linux/main_linux.cpp, the Linux program's entry, starts the terminal
# checklist too, and so may include terminal/.)
# win32/ serves the `_win` files of every layer; splash/ stands alone and
# shares only the header-only owners of win32/. A folder's tests may also use
# the shared test helpers in tests/support/ and the sample install of
# tools/sample_install/; the tests of the two front ends (app, linux) may also
# share the end-to-end helpers of tests/e2e/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

declare -A below=(
  [core]="core"
  [catalogue]="core catalogue custom"
  [custom]="core catalogue custom"
  [ibd]="core catalogue custom ibd"
  [presets]="core catalogue custom ibd presets"
  [checklist]="core catalogue custom ibd presets checklist"
  [app]="core catalogue custom ibd presets checklist app"
  [linux]="core catalogue custom ibd presets checklist linux"
  [terminal]="core catalogue custom ibd presets checklist linux terminal"
  [win32]="win32"
  [splash]="splash"
)

front_end() { [ "$1" = app ] || [ "$1" = linux ] || [ "$1" = terminal ]; }

status=0
for folder in "${!below[@]}"; do
  while IFS= read -r file; do
    allowed=" ${below[$folder]} "
    case "$file" in
    *_win.h | *_win.cpp) [ "$folder" = win32 ] || allowed+="win32 " ;;
    esac
    case "$file" in
    */tests/*) allowed+="tests tools " ;;
    linux/main_linux.cpp) allowed+="terminal " ;;
    esac
    while IFS=: read -r line text; do
      target=$(sed -E 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"/]*)\/.*/\1/' <<<"$text")
      case "$target" in
      *'#'*) continue ;; # an include without a folder: a file beside it
      esac
      if [[ "$allowed" != *" $target "* ]]; then
        echo "$file:$line: $folder/ must not include $target/: $text"
        status=1
      elif [ "$target" = tests ] && [[ "$text" != *'"tests/support/'* ]] && ! front_end "$folder"; then
        echo "$file:$line: $folder/ may use only tests/support/ of tests/: $text"
        status=1
      elif [ "$target" = tools ] && [[ "$text" != *'"tools/sample_install/'* ]]; then
        echo "$file:$line: $folder/ may use only tools/sample_install/ of tools/: $text"
        status=1
      fi
    done < <(grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$file" || true)
  done < <(git ls-files "$folder" | grep -E '\.(h|cpp)$')
done

while IFS=: read -r file line text; do
  case "$file" in
  *_win.h | *_win.cpp) ;;
  *)
    echo "$file:$line: only a file named *_win may include the platform: $text"
    status=1
    ;;
  esac
done < <(git grep -niE '^[[:space:]]*#[[:space:]]*include[[:space:]]*<windows\.h>' -- '*.h' '*.cpp' || true)

if [ "$status" -eq 0 ]; then
  echo "layers: no folder includes a folder above it"
fi
exit "$status"
