#!/usr/bin/env bash
# `quorvex-cli site` finds the page beside its own executable, wherever that is, and hands it to
# xdg-open (here a stand-in that notes what it was given and fails when told to), or prints its
# path; a missing page, a missing xdg-open and a failing one each end with status 1 and a message
# that names the page.
# Argument: quorvex-cli.
set -euo pipefail
cli=$1
source "$(dirname "$0")/common.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A folder with a blank and letters beyond ASCII, as a user's may have.
dir="$work/安装 folder"
mkdir -p "$dir" "$work/opener" "$work/nothing"
cp "$cli" "$dir/quorvex-cli"
dir=$(realpath "$dir")
page="$dir/site/index.html"
cat >"$work/opener/xdg-open" <<EOS
#!/bin/sh
printf '%s\n' "\$@" >>"$work/opened"
exit \${OPENER_STATUS:-0}
EOS
chmod +x "$work/opener/xdg-open"
# Sanitizer builds: the copy's leak report is the unit tests' business.
export ASAN_OPTIONS=detect_leaks=0

# run EXPECTED_STATUS ARGS...: runs the copy with the stand-in first on PATH; output in $out, $err.
run() {
    local expected=$1 status=0
    shift
    out=$(cd / && PATH="$work/opener:/usr/bin:/bin" "$dir/quorvex-cli" "$@" 2>"$work/err") ||
        status=$?
    err=$(cat "$work/err")
    [[ $status == "$expected" ]] || fail "site $*: status $status, not $expected ($err)"
}

for args in "site" "site --path"; do
    run 1 $args
    [[ "$err" == *"$page"* ]] || fail "$args without the page: message '$err' names no $page"
    [[ -z "$out" ]] || fail "$args without the page wrote '$out'"
done
[[ ! -e "$work/opened" ]] || fail "site handed a missing page to xdg-open"

mkdir "$dir/site"
echo '<!doctype html><title>page</title>' >"$page"
run 0 site --path
[[ "$out" == "$page" ]] || fail "site --path wrote '$out', not $page"
[[ ! -e "$work/opened" ]] || fail "site --path opened the page"

run 0 site
[[ "$(cat "$work/opened")" == "$page" ]] || fail "xdg-open was given '$(cat "$work/opened")'"

export OPENER_STATUS=3
run 1 site
[[ "$err" == *"$page"* && "$err" == *xdg-open* ]] || fail "a failing xdg-open gave '$err'"
unset OPENER_STATUS

status=0
(cd / && PATH="$work/nothing" "$dir/quorvex-cli" site 2>"$work/err") || status=$?
[[ $status == 1 ]] || fail "site without xdg-open: status $status"
grep -q 'xdg-utils' "$work/err" || fail "site without xdg-open says '$(cat "$work/err")'"
echo "site opens or names the page beside the program, and says why when it cannot"
