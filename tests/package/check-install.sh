#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks the layout: the programs and their
# language files in one folder, relative links in bin/ that still work after the whole tree is
# moved, the desktop entries, metainfo and icons, the manual pages, the guide to site plans (which
# `plan --help` names in the moved tree), the site planner's page when the web page is built,
# and the version shown through the link. Then asks for the install a package makes without the
# page: it must be refused, naming the missing page.
# Arguments: build dir, program dir and bin dir (relative to the prefix), version, app id,
# icon name, the web page's build folder, and "gui" when the calculator is built.
set -euo pipefail
build=$1 program_dir=$2 bin_dir=$3 version=$4 app_id=$5 icon=$6 site=$7 gui=${8:-}
source "$(dirname "$0")/common.sh"

work=$(mktemp -d)
trap 'stop_xvfb; rm -rf "$work"' EXIT
cmake --install "$build" --prefix "$work/first" >/dev/null
# Relative links must survive the tree being moved: check everything in the moved copy.
mv "$work/first" "$work/moved"
prefix="$work/moved"

programs=(quorvex-cli)
[[ "$gui" == gui ]] && programs+=(quorvex)
for p in "${programs[@]}"; do
    [[ -x "$prefix/$program_dir/$p" && ! -L "$prefix/$program_dir/$p" ]] ||
        fail "$program_dir/$p is not an executable file"
    link="$prefix/$bin_dir/$p"
    [[ -L "$link" ]] || fail "$bin_dir/$p is not a link"
    target=$(readlink "$link")
    [[ "$target" != /* ]] || fail "$bin_dir/$p points to an absolute path: $target"
    [[ "$(realpath "$link")" == "$(realpath "$prefix/$program_dir/$p")" ]] ||
        fail "$bin_dir/$p leads to $(realpath "$link")"
done

[[ -f "$prefix/$program_dir/Config.ini" ]] || fail "no Config.ini in $program_dir"
compgen -G "$prefix/$program_dir/*.lang" >/dev/null || fail "no language file in $program_dir"

shown=$("$prefix/$bin_dir/quorvex-cli" --version)
[[ "$shown" == *"$version"* ]] || fail "quorvex-cli --version says '$shown', not $version"

desktop="$prefix/share/applications/$app_id.desktop"
metainfo="$prefix/share/metainfo/$app_id.metainfo.xml"
[[ -f "$desktop" ]] || fail "no desktop entry"
[[ -f "$metainfo" ]] || fail "no metainfo"
grep -qx "Icon=$icon" "$desktop" || fail "desktop entry names another icon"
exec_name=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
[[ -L "$prefix/$bin_dir/$exec_name" ]] || fail "desktop entry starts '$exec_name', not installed"
grep -q "<release version=\"$version\"" "$metainfo" || fail "metainfo lacks release $version"
for size in 16 32 48 64 128 256; do
    png="$prefix/share/icons/hicolor/${size}x${size}/apps/$icon.png"
    [[ -f "$png" ]] || fail "no ${size}x${size} icon"
    [[ "$(file -b "$png")" == *"PNG image data, $size x $size"* ]] ||
        fail "${size}x${size} icon is $(file -b "$png")"
done
[[ -f "$prefix/share/icons/hicolor/scalable/apps/$icon.svg" ]] || fail "no scalable icon"

planner="$prefix/share/applications/$app_id.SitePlanner.desktop"
[[ -f "$planner" ]] || fail "no desktop entry for the site planner"
grep -qx 'Exec=quorvex-cli site' "$planner" || fail "the planner's entry does not run quorvex-cli site"

for page in quorvex quorvex-cli; do
    man_page="$prefix/share/man/man1/$page.1.gz"
    [[ -f "$man_page" ]] || fail "no manual page $page(1)"
    text=$(MANWIDTH=80 man -l "$man_page" 2>/dev/null) || fail "man cannot show $page(1)"
    [[ "$text" == *"Quorvex $version"* ]] || fail "$page(1) does not name version $version"
done

guide="$prefix/share/doc/quorvex/site-plans.md"
[[ -f "$guide" ]] || fail "the guide to site plans is not installed"
# The help wraps its lines; joined again, the moved tree's guide must be named.
named=$("$prefix/$bin_dir/quorvex-cli" plan --help | tr '\n' ' ')
[[ "$named" == *" $guide "* ]] || fail "plan --help does not name $guide: $named"

if [[ -f "$site/index.html" ]]; then
    for f in index.html style.css app.js quorvex-engine.js; do
        cmp -s "$site/$f" "$prefix/$program_dir/site/$f" || fail "site/$f is not the built page's"
    done
    shown=$("$prefix/$bin_dir/quorvex-cli" site --path)
    [[ "$shown" == "$prefix/$program_dir/site/index.html" ]] || fail "site --path says '$shown'"
else
    echo "note: no web page built in $site; the page's installation is not checked"
    [[ ! -e "$prefix/$program_dir/site" ]] || fail "a site folder was installed without a page"
fi
# A package's installation (CPack sets QUORVEX_PACKAGING) without the page is refused.
if cmake -DQUORVEX_PACKAGING=ON -DQUORVEX_SITE_SOURCE_DIR="$work/no-page" \
    -DCMAKE_INSTALL_PREFIX="$work/refused" -P "$build/cmake_install.cmake" >"$work/refused.log" 2>&1
then
    fail "a package's installation without the page went through"
fi
grep -q "$work/no-page/index.html" "$work/refused.log" ||
    fail "the refusal does not name the missing page: $(cat "$work/refused.log")"

if [[ "$gui" == gui ]]; then
    # Started through its link from another working directory, the calculator must read
    # Config.ini and the language file from its own folder.
    use_probe_language "$prefix/$program_dir" "$prefix/$program_dir/Config.ini"
    start_xvfb
    # The sanitizer build's leak report at exit is the window tests' concern, not this check's.
    export ASAN_OPTIONS=detect_leaks=0
    title=$(run_window "$prefix/$bin_dir/quorvex" "^$PROBE_TITLE\$")
    [[ "$title" == "$PROBE_TITLE" ]] || fail "window title '$title'"
fi
echo "installed layout is complete; links are relative"
