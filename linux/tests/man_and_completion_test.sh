#!/usr/bin/env bash
# The manual page and the bash completion against the program they come
# with: the page renders without a warning and names every option of the
# help; the completion offers those options and the preset names of the
# preset file that the program would read, a word at a time.
# Usage: man_and_completion_test.sh PROGRAM SOURCE_FOLDER
set -uo pipefail
program=$(realpath "$1")
export LC_ALL=C
source_folder=$2
page="$source_folder/linux/varnwick.1"
completion="$source_folder/linux/varnwick.bash"
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}
expect() { # label, expected, actual
    [ "$2" == "$3" ] || fail "$1: expected [$2], got [$3]"
}

# The options of the help, one a line: "-h, --help" gives both.
help_options=$("$program" --help | sed -n 's/^  \(-h, \)\?\(--[a-z-]*\).*/\1\2/p' |
    tr -d ',' | tr ' ' '\n' | sed '/^$/d' | sort)
[ -n "$help_options" ] || fail "the help lists no options"

warnings=$(groff -man -ww -z "$page" 2>&1)
expect "groff's warnings on the manual page" "" "$warnings"
if command -v man >/dev/null; then
    warnings=$(MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
    expect "man's warnings on the manual page" "" "$warnings"
fi
rendered=$(groff -man -Tutf8 -P-cbou "$page" 2>/dev/null)
for option in $help_options; do
    grep -q -- "$option" <<<"$rendered" || fail "the manual page does not name $option"
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf 'a{\r\n*\r\n}\r\ncity lights{\r\nx.dds\r\n}\r\nCity Streets{\r\n}\r\nno textures{\r\nxbrick\r\n}\r\n' \
    >"$work/Presets.ini"
mkdir -p "$work/other"
printf 'rusty pipes{\r\n}\r\n' >"$work/other/mine.ini"

# shellcheck source=/dev/null
source "$completion"
complete_line() { # the words typed, the last one being completed
    COMP_WORDS=("$@")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMPREPLY=()
    (cd "$work" && _varnwick && printf '%s\n' "${COMPREPLY[@]}")
}
offered() { complete_line "$@" | sort | tr '\n' ' ' | sed 's/ $//'; }

expect "every option" "$(tr '\n' ' ' <<<"$help_options" | sed 's/ $//')" \
    "$(offered "$program" -)"
expect "options by their start" "--list --list-presets" "$(offered "$program" --li)"
expect "first words of the names in the current folder's file" "City a city no" \
    "$(offered "$program" "")"
expect "a first word in any letter case" "City city" "$(offered "$program" CI)"
expect "the next word of a name, and the two keywords" "Streets disable lights silent" \
    "$(offered "$program" city "")"
expect "the next word by its start" "lights" "$(offered "$program" city li)"
expect "the names of the file given with --presets" "rusty" \
    "$(offered "$program" --presets other/mine.ini "")"
expect "the names of the file given with --presets=" "rusty" \
    "$(offered "$program" --presets=other/mine.ini r)"
expect "no names from a file that cannot be read" "" \
    "$(offered "$program" --presets "$work/none.ini" "")"
expect "after --game, folders" "other" "$(offered "$program" --game o)"
expect "other options before the name" "no" "$(offered "$program" --game . --dry-run n)"
# Texture names after --tick and --untick, from the game that --game names,
# as --list prints them: exactly, twins once.
game="$work/game"
"$(dirname "$program")/../tools/sample_install/make_sample_install" "$game" >/dev/null ||
    fail "no sample install"
expect "texture names after --tick" "HUD_Font_Large.dds" \
    "$(offered "$program" --game "$game" --tick H)"
expect "every texture name after --untick and a name" \
    "CP_Concrete_Wall01.dds Cantina_Poster_ES.dds HUD_Font_Large.dds M1_Seattle_Hub.dds Metal_Grate_Floor.dds Neon_Sign_Bar.DDS Rock_Wall01.dds Sky_Cairo_Dusk.dds" \
    "$(offered "$program" --game="$game" --tick Rock_Wall01.dds --untick "")"
expect "texture names match in their own letter case" "" \
    "$(offered "$program" --game "$game" --tick h)"
expect "no preset words after a texture name" "" \
    "$(offered "$program" --game "$game" --tick Rock_Wall01.dds sil)"
expect "options after texture names" "--tick" "$(offered "$program" --game "$game" --untick x --ti)"
expect "no words after a tick run's names and another option" "" \
    "$(offered "$program" --tick x --dry-run "")"

expect "complete is set for the program" "complete -F _varnwick varnwick" "$(complete -p varnwick)"

if [ "$failures" -ne 0 ]; then
    echo "$failures checks failed"
    exit 1
fi
echo "manual page and completion: every check passed"
