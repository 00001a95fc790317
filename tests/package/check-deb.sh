#!/usr/bin/env bash
# Builds the .deb from the release build, checks its control data, runs lintian on it (an error
# fails), checks that it carries the manual pages, the guide, the site planner's page and both
# desktop entries, unpacks it into a temporary folder and starts the calculator from there under
# Xvfb, through its link in usr/bin: once with the packaged settings, and once with a probe
# language beside it in place of the link to /etc/quorvex/Config.ini (which points at the host's
# /etc); asks the unpacked quorvex-cli where the page is. Then installs it with dpkg into a
# private root, opens the installed page in headless Chromium and enters the guide's worked
# example, changes the language and upgrades to a later version of the same package: the choice
# must stay.
# Arguments: release build dir, version, package config dir, app id. Exits 77 (skipped) when the
# release build does not exist.
set -euo pipefail
build=$1 version=$2 config_dir=$3 app_id=$4
source "$(dirname "$0")/common.sh"

if [[ ! -f "$build/CPackConfig.cmake" ]]; then
    echo "no release build in $build (scripts/test.sh makes one); skipped"
    exit 77
fi
work=$(mktemp -d)
trap 'stop_xvfb; rm -rf "$work"' EXIT
(cd "$build" && cpack -G DEB -B "$work/out" >"$work/cpack.log" 2>&1) ||
    { cat "$work/cpack.log" >&2; fail "cpack failed"; }
debs=("$work"/out/*.deb)
[[ ${#debs[@]} == 1 && -f "${debs[0]}" ]] || fail "cpack made ${#debs[@]} packages"
deb=${debs[0]}

field() { dpkg-deb -f "$deb" "$1"; }
[[ "$(field Package)" == quorvex ]] || fail "package name $(field Package)"
[[ "$(field Version)" == "$version" ]] || fail "package version $(field Version)"
depends=$(field Depends)
for lib in libc6 libstdc++6 libqt6widgets6; do
    [[ "$depends" == *"$lib "* || "$depends" == *"$lib" || "$depends" == *"$lib,"* ]] ||
        fail "Depends lacks $lib: $depends"
done
# The About box is Chinese under every language: a CJK face is a dependency, not a suggestion;
# so is the face the Russian language file asks for.
[[ "$depends" == *"fonts-noto-cjk | fonts-arphic-uming | fonts-wqy-zenhei"* ]] ||
    fail "Depends lacks a CJK font: $depends"
[[ "$depends" == *"fonts-dejavu-core"* ]] || fail "Depends lacks the Russian face: $depends"
dpkg-deb -e "$deb" "$work/control"
grep -qx "$config_dir/Config.ini" "$work/control/conffiles" || fail "Config.ini is no conffile"
echo "Installed-Size: $(field Installed-Size) KiB"

# Debian's own checks: an error fails; the warnings the package keeps are in its override file.
lintian_status=0
lintian --fail-on error --display-info "$deb" >"$work/lintian.log" 2>&1 || lintian_status=$?
cat "$work/lintian.log"
((lintian_status == 0)) || fail "lintian reports errors (status $lintian_status)"

dpkg-deb -c "$deb" | awk '{print $6}' | sed 's,^\./,/,' >"$work/contents"
program_dir=$(sed -n 's,^\(/usr/lib/.*quorvex\)/quorvex-cli$,\1,p' "$work/contents")
[[ -n "$program_dir" ]] || fail "no quorvex-cli in a folder of /usr/lib"
for f in /usr/share/man/man1/quorvex.1.gz /usr/share/man/man1/quorvex-cli.1.gz \
    /usr/share/doc/quorvex/site-plans.md /usr/share/doc/quorvex/copyright \
    "/usr/share/applications/$app_id.desktop" "/usr/share/applications/$app_id.SitePlanner.desktop" \
    "$program_dir"/site/{index.html,style.css,app.js,quorvex-engine.js}; do
    grep -qx "$f" "$work/contents" || fail "the package lacks $f"
done

root="$work/root"
dpkg-deb -x "$deb" "$root"
[[ -f "$root$config_dir/Config.ini" ]] || fail "no $config_dir/Config.ini in the package"
program=$(realpath "$root/usr/bin/quorvex")
[[ "$program" == "$root"/usr/* ]] || fail "usr/bin/quorvex leads outside the package: $program"
[[ "$(dirname "$program")" == "$root$program_dir" ]] || fail "usr/bin/quorvex leads to $program"
program_dir=$root$program_dir
shown=$(cd / && "$root/usr/bin/quorvex-cli" site --path)
[[ "$shown" == "$program_dir/site/index.html" ]] || fail "unpacked site --path says '$shown'"
[[ "$(readlink "$program_dir/Config.ini")" == "$config_dir/Config.ini" ]] ||
    fail "Config.ini beside the program does not lead to $config_dir"
[[ "$("$root/usr/bin/quorvex-cli" --version)" == *"$version"* ]] || fail "quorvex-cli --version"

start_xvfb
title=$(run_window "$root/usr/bin/quorvex" '.')
echo "window with the packaged settings: $title"
rm "$program_dir/Config.ini"
use_probe_language "$program_dir" "$program_dir/Config.ini"
title=$(run_window "$root/usr/bin/quorvex" "^$PROBE_TITLE\$")
[[ "$title" == "$PROBE_TITLE" ]] || fail "window title '$title'"
echo "package starts from its unpacked tree"

# Install, change the language, upgrade: dpkg must keep the user's Config.ini.
dpkg_root="$work/dpkg-root"
mkdir -p "$dpkg_root/var/lib/dpkg/info" "$dpkg_root/var/lib/dpkg/updates"
touch "$dpkg_root/var/lib/dpkg/status"
dpkg_install() {
    # Dependencies are the host's business here; only the package's own files are checked.
    dpkg --root="$dpkg_root" --force-depends --force-not-root -i "$1" >"$work/dpkg.log" 2>&1 ||
        { cat "$work/dpkg.log" >&2; fail "dpkg could not install $1"; }
}
dpkg_install "$deb"
# The installed page, opened from its file, computes the guide's worked example.
installed_site="$dpkg_root${program_dir#"$root"}/site"
/usr/bin/python3 "$(dirname "$0")/../web/page_test.py" "$installed_site" \
    FromFile.test_worked_example_entered_gives_the_command_lines_totals >"$work/page.log" 2>&1 ||
    { cat "$work/page.log" >&2; fail "the installed page did not compute the worked example"; }
echo "the installed page computes the worked example in headless Chromium"
config="$dpkg_root$config_dir/Config.ini"
grep -q '^Solution=' "$config" || fail "installed Config.ini names no language"
sed -i 's/^Solution=.*/Solution=UsersChoice/' "$config"
newer="$work/newer"
dpkg-deb -R "$deb" "$newer"
sed -i "s/^Version: .*/Version: $version.1/" "$newer/DEBIAN/control"
dpkg-deb -b "$newer" "$work/newer.deb" >/dev/null
dpkg_install "$work/newer.deb"
installed=$(dpkg-query --admindir="$dpkg_root/var/lib/dpkg" -W -f='${Version}' quorvex)
[[ "$installed" == "$version.1" ]] || fail "after the upgrade dpkg lists version $installed"
grep -qx 'Solution=UsersChoice' "$config" || fail "the upgrade replaced the user's Config.ini"
[[ "$(readlink "$dpkg_root${program_dir#"$root"}/Config.ini")" == "$config_dir/Config.ini" ]] ||
    fail "after the upgrade the program folder's Config.ini no longer leads to $config_dir"
echo "the language chosen in $config_dir/Config.ini survives an upgrade"
