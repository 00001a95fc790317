#!/usr/bin/env bash
# Every document that lists the shipped languages names each language that ships a .lang file,
# by the base name that Config.ini's Solution= takes.
# Arguments: folder of the shipped language files, then the documents that list them.
set -euo pipefail
languages=$1
shift

status=0
for file in "$languages"/*.lang; do
    name=$(basename "$file" .lang)
    for document in "$@"; do
        grep -qw -- "$name" "$document" ||
            { echo "$document does not list the language $name" >&2; status=1; }
    done
done
exit $status
