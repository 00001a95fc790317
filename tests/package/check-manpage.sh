#!/usr/bin/env bash
# quorvex-cli's manual page against its --help: the page has a subsection for every command the
# help lists and none for a command that is gone, and each subsection names exactly the long
# options of that command's --help; the program's own options are in OPTIONS. The page must
# also format without a warning from man.
# Arguments: quorvex-cli, the page's source (roff).
set -euo pipefail
cli=$1 page=$2
source "$(dirname "$0")/common.sh"

# Long options that a help text defines: the first words of its option lines. Every command's
# help lists --help too, which the page describes once, under OPTIONS.
help_options() {
    "$cli" "$@" --help | sed -n 's/^ \{1,\}\(-[a-zA-Z],\s*\)\{0,1\}\(--[a-z][a-z-]*\).*/\2/p' |
        { if (($#)); then grep -vx -- --help; else cat; fi; } | sort -u
}
# The commands that the program's help lists under "Commands:".
help_commands() {
    "$cli" --help | sed -n '/^Commands:/,/^$/p' | sed -n 's/^  \([a-z][a-z-]*\) .*/\1/p' | sort -u
}
# The page's text from the line after ".SH <from>" or ".SS <from>" to the next heading.
page_part() {
    awk -v head="$1" '
        /^\.S[HS] / { name = $0; sub(/^\.S[HS] +/, "", name); gsub(/"/, "", name); gsub(/\\-/, "-", name)
                      inside = (name == head); next }
        inside { print }' "$page"
}
page_options() {
    grep -o '\\-\\-[a-z][a-z-]*' | sed 's/\\-/-/g' | sort -u
}
page_commands() {
    awk '/^\.SH / { inside = ($2 == "COMMANDS") } inside && /^\.SS / { print $2 }' "$page" |
        tr -d '"' | sed 's/\\-/-/g' | sort -u
}

status=0
commands=$(help_commands)
[[ -n "$commands" ]] || fail "no commands found in quorvex-cli --help"
if [[ "$(page_commands)" != "$commands" ]]; then
    echo "commands in the page and in --help differ (< page, > help):" >&2
    diff <(page_commands) <(echo "$commands") >&2 || true
    status=1
fi
check_options() {
    local what=$1 part=$2
    shift 2
    local in_page in_help
    in_page=$(page_part "$part" | page_options | { if (($#)); then grep -vx -- --help; else cat; fi; })
    in_help=$(help_options "$@")
    if [[ "$in_page" != "$in_help" ]]; then
        echo "$what: options in the page and in --help differ (< page, > help):" >&2
        diff <(echo "$in_page") <(echo "$in_help") >&2 || true
        status=1
    fi
}
check_options "quorvex-cli" OPTIONS
for command in $commands; do
    check_options "$command" "$command" "$command"
done

warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null)
[[ -z "$warnings" ]] || { echo "man warns: $warnings" >&2; status=1; }
exit $status
