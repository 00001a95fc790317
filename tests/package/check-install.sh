#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks the layout: the programs and their
# language files in one folder, relative links in bin/ that still work after the whole tree is
# moved, the desktop entry, metainfo and icons, and the version shown through the link.
# Arguments: build dir, program dir and bin dir (relative to the prefix), version, app id,
# icon name, and "gui" when the calculator is built.
set -euo pipefail
build=$1 program_dir=$2 bin_dir=$3 version=$4 app_id=$5 icon=$6 gui=${7:-}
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
