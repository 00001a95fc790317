#!/usr/bin/env bash
# The desktop entries and the AppStream metainfo speak every language that ships a .lang file:
# each needs its GenericName and Comment in every desktop entry and its summary in the metainfo.
# Arguments: metainfo, folder of the shipped language files, the desktop entries.
set -euo pipefail
metainfo=$1 languages=$2
shift 2

# The locale that each shipped language file stands for; a new language file must be added here.
declare -A locale=([English]="" [SimplifiedChinese]=zh_CN [Spanish]=es [Russian]=ru
                   [Portuguese]=pt_BR)
status=0
for file in "$languages"/*.lang; do
    name=$(basename "$file" .lang)
    if [[ ! -v "locale[$name]" ]]; then
        echo "no locale known for $name.lang: add it to $0" >&2
        status=1
        continue
    fi
    code=${locale[$name]}
    [[ -z "$code" ]] && continue  # the untranslated texts are English
    for desktop in "$@"; do
        for key in GenericName Comment; do
            grep -q "^$key\[$code\]=." "$desktop" ||
                { echo "$(basename "$desktop") lacks $key[$code]" >&2; status=1; }
        done
    done
    grep -q "<summary xml:lang=\"$code\">" "$metainfo" ||
        { echo "metainfo lacks a summary in $code" >&2; status=1; }
    grep -q "<p xml:lang=\"$code\">" "$metainfo" ||
        { echo "metainfo lacks a description in $code" >&2; status=1; }
done
exit $status
