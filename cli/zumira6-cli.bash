# bash completion of zumira6-cli: the commands, each command's options, and files elsewhere.
_zumira6_cli()
{
    local cur=${COMP_WORDS[COMP_CWORD]}
    local prev=${COMP_WORDS[COMP_CWORD-1]}
    local commands="dump render info csv settings print print-list thumbnail find index help"
    if [[ $COMP_CWORD -eq 1 ]]; then
        COMPREPLY=($(compgen -W "$commands --help --version" -- "$cur"))
        return
    fi
    local command=${COMP_WORDS[1]}
    local word
    for word in "${COMP_WORDS[@]:2:COMP_CWORD-2}"; do
        if [[ $word == -- ]]; then
            COMPREPLY=($(compgen -f -- "$cur"))
            return
        fi
    done
    case $command:$prev in
        render:--background) COMPREPLY=($(compgen -W "black white" -- "$cur")); return ;;
        render:--fit) COMPREPLY=($(compgen -W "paper content" -- "$cur")); return ;;
        render:--layers) COMPREPLY=($(compgen -W "all visible" -- "$cur")); return ;;
        render:--size|render:--cells|thumbnail:-s|thumbnail:--timeout) return ;;
        csv:--sub) COMPREPLY=($(compgen -W "0 1 2" -- "$cur")); return ;;
        csv:--title|csv:--year4) COMPREPLY=($(compgen -W "0 1" -- "$cur")); return ;;
        csv:--columns|csv:--kind) return ;;
        find:--sub) COMPREPLY=($(compgen -W "0 1" -- "$cur")); return ;;
        find:--text|find:--name|find:--ext) return ;;
        print:--range) COMPREPLY=($(compgen -W "all" -- "$cur")); return ;;
        print:--color|print:--date) COMPREPLY=($(compgen -W "0 1" -- "$cur")); return ;;
        print:--paper) COMPREPLY=($(compgen -W "A4 A3 A5 A2 B4 B5 Letter Legal Tabloid" -- "$cur")); return ;;
        print:--orientation) COMPREPLY=($(compgen -W "portrait landscape" -- "$cur")); return ;;
        print:--cells) COMPREPLY=($(compgen -W "1 4 9 16 25" -- "$cur")); return ;;
        csv:-o|render:-o|print:-o|print-list:-o) COMPREPLY=($(compgen -f -- "$cur")); return ;;
    esac
    local options
    case $command in
        dump) options="--records --notes" ;;
        render) options="-o --size --background --cells --fit --layers" ;;
        info) options="--properties" ;;
        csv) options="-o --columns --sub --title --year4 --kind" ;;
        settings) options="--kinds" ;;
        print) options="-o --cells --range --color --date --paper --orientation" ;;
        print-list) options="-o --sub" ;;
        thumbnail) options="-s --timeout" ;;
        find) options="--text --name --ext --sub --index" ;;
        index) options="" ;;
        help) COMPREPLY=($(compgen -W "${commands% help}" -- "$cur")); return ;;
        *) return ;;
    esac
    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W "$options --help --" -- "$cur"))
    elif [[ $command == csv || $command == find || $command == index || $command == print || $command == print-list ]]; then
        COMPREPLY=($(compgen -d -- "$cur"))
    elif [[ $command != settings ]]; then
        COMPREPLY=($(compgen -f -- "$cur"))
    fi
}
complete -o filenames -F _zumira6_cli zumira6-cli
