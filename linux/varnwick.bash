# Bash completion for varnwick: its options, the names of the presets in
# the preset file that the program would read (the one of --presets when it
# is typed), a word at a time, since a name may hold blanks, and after
# --tick or --untick the custom textures of the game (the one of --game when
# it is typed), as --list prints them.
_varnwick() {
    local cur=${COMP_WORDS[COMP_CWORD]}
    local prev=
    ((COMP_CWORD > 0)) && prev=${COMP_WORDS[COMP_CWORD - 1]}
    case $prev in
    --game)
        COMPREPLY=($(compgen -d -- "$cur"))
        return
        ;;
    --presets)
        COMPREPLY=($(compgen -f -- "$cur"))
        return
        ;;
    esac

    # The options typed so far, and the words of the preset name after them.
    local -a lister=("${COMP_WORDS[0]}")
    local -a game=()
    local -a name_words=()
    local i word options_end=0 textures=0 ticking=0
    for ((i = 1; i < COMP_CWORD; i++)); do
        word=${COMP_WORDS[i]}
        if ((options_end)) || [[ $word != -?* ]]; then
            name_words+=("$word")
            options_end=1
        elif [[ $word == -- ]]; then
            options_end=1
        elif [[ $word == --presets ]] && ((i + 1 < COMP_CWORD)); then
            ((i++))
            lister+=(--presets "${COMP_WORDS[i]/#\~\//$HOME/}")
        elif [[ $word == --presets=* ]]; then
            lister+=("--presets=${word#--presets=}")
            lister[-1]=${lister[-1]/#--presets=\~\//--presets=$HOME/}
        elif [[ $word == --game ]] && ((i + 1 < COMP_CWORD)); then
            ((i++))
            game=(--game "${COMP_WORDS[i]/#\~\//$HOME/}")
        elif [[ $word == --game=* ]]; then
            game=("--game=${word#--game=}")
        elif [[ $word == --tick || $word == --untick ]]; then
            textures=1
            ticking=1
        elif [[ $word == -?* ]]; then
            textures=0
        fi
        # A tick run's names are texture names, not a preset name.
        if ((textures)) && [[ $word != -?* ]]; then
            name_words=()
            options_end=0
        fi
    done

    if ((textures)) && [[ $cur != -* ]]; then
        local -a listed
        mapfile -t listed < <("${lister[@]}" "${game[@]}" --list 2>/dev/null |
            sed -n 's/^\[.\] \(.*\)$/\1/p' | sed 's/  (.*)$//')
        local -a matching=()
        for word in "${listed[@]}"; do
            [[ $word == "$cur"* ]] && matching+=("$word")
        done
        COMPREPLY=($(printf '%s\n' "${matching[@]}" | sort -u))
        return
    fi
    # After the names of a tick run only options may follow.
    if ((ticking)) && [[ $cur != -* ]]; then
        COMPREPLY=()
        return
    fi

    if ((!options_end)) && [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W '--game --presets --dry-run --verbose --list --list-presets
            --tick --untick --quiet --checklist --help -h --version --' -- "$cur"))
        return
    fi

    # The program matches names in lower case, so the words typed may be in
    # any case; a completion gives the name's own next word.
    local typed="${name_words[*]}"
    local -a names
    mapfile -t names < <("${lister[@]}" --list-presets 2>/dev/null)
    local name rest next
    local -a found=()
    for name in "${names[@]}"; do
        if [[ -n $typed ]]; then
            [[ ${name,,} == "${typed,,} "* ]] || continue
            rest=${name:${#typed}+1}
        else
            rest=$name
        fi
        next=${rest%% *}
        [[ ${next,,} == "${cur,,}"* ]] && found+=("$next")
    done
    if ((${#name_words[@]} > 0)); then
        for word in silent disable; do
            [[ $word == "${cur,,}"* ]] && found+=("$word")
        done
    fi
    COMPREPLY=($(printf '%s\n' "${found[@]}" | sort -u))
}
complete -F _varnwick varnwick
