#!/usr/bin/env bash
# Installs the Windows installer silently under Wine into a folder with Chinese letters in its
# name, checks the site planner's page, the guide and the Start-menu entries (the planner's must
# lead to the installed page), starts the installed program, upgrades over it with a changed
# Config.ini (which must be kept), and uninstalls it.
#   check-installer.sh BUILD_DIR WINE_RUN VERSION
set -euo pipefail
build=$1 wine_run=$2 version=$3
export WINEPREFIX=$build/wineprefix

out=$build/tests/windows/installer
rm -rf "$out"
mkdir -p "$out"
(cd "$build" && cpack -G NSIS64 -B "$out" >"$out/cpack.log") || { cat "$out/cpack.log"; exit 1; }
installer=$out/Quorvex-$version-win64.exe
[[ -f $installer ]] || { echo "no installer made: $installer" >&2; exit 1; }
# The portable ZIP carries the same page and guide, and its read-me points to the page.
(cd "$build" && cpack -G ZIP -B "$out" >"$out/cpack-zip.log") || { cat "$out/cpack-zip.log"; exit 1; }
zip=$out/Quorvex-$version-win64.zip
/usr/bin/python3 - "$zip" "Quorvex-$version-win64/" <<'PY' || exit 1
import sys, zipfile
archive, top = zipfile.ZipFile(sys.argv[1]), sys.argv[2]
names = set(archive.namelist())
missing = [f for f in ('site/index.html', 'site/style.css', 'site/app.js', 'site/quorvex-engine.js',
                       'site-plans.md', 'README.txt') if top + f not in names]
if missing:
    sys.exit('the ZIP lacks ' + ', '.join(missing))
if b'site\\index.html' not in archive.read(top + 'README.txt'):
    sys.exit("the ZIP's read-me does not point to site\\index.html")
PY

folder_win='C:\质量测试\Quorvex'
folder=$WINEPREFIX/drive_c/质量测试/Quorvex
rm -rf "$WINEPREFIX/drive_c/质量测试"
fail() { echo "FAILED: $*" >&2; exit 1; }

# /D= must come last and unquoted; Wine quotes an argument with a blank, so the folder has none.
"$wine_run" "$installer" /S "/D=$folder_win"
for f in quorvex.exe quorvex-cli.exe Config.ini English.lang SimplifiedChinese.lang README.txt \
    site-plans.md site/index.html site/style.css site/app.js site/quorvex-engine.js Uninstall.exe; do
    [[ -f $folder/$f ]] || fail "the installer did not install $f"
done
link=$(find "$WINEPREFIX/drive_c" -path '*Start Menu*' -name 'Quorvex.lnk' | head -n 1)
[[ -n $link ]] || fail "no Start-menu entry"
planner=$(find "$WINEPREFIX/drive_c" -path '*Start Menu*' -name 'Quorvex Site Planner.lnk' | head -n 1)
[[ -n $planner ]] || fail "no Start-menu entry for the site planner"
# The shortcut holds its target as a chain of names (each in UTF-16), from the drive down, and as
# a path in the ANSI code page, where the Chinese letters may be lost: the chain must be the
# installed page's folders in order, and the path must end in its last ones.
/usr/bin/python3 - "$planner" "$folder_win\site\index.html" <<'PY' || fail "the planner's entry leads elsewhere"
import sys
data, target = open(sys.argv[1], 'rb').read(), sys.argv[2]
at = 0
for name in target.split('\\')[1:]:
    at = data.find(name.encode('utf-16-le'), at)
    if at < 0:
        sys.exit('the shortcut lacks %s after the names before it' % name)
    at += len(name) * 2
if b'\\Quorvex\\site\\index.html\0' not in data:
    sys.exit('the shortcut has no path ending in Quorvex\\site\\index.html')
PY
page_path=$("$wine_run" "$folder/quorvex-cli.exe" site --path | tr -d '\r')
[[ ${page_path,,} == "${folder_win,,}\site\index.html" ]] || fail "installed site --path says '$page_path'"
guide=$("$wine_run" "$folder/quorvex-cli.exe" plan --help | tr -d '\r' | tr '\n' ' ')
[[ ${guide,,} == *" ${folder_win,,}\site-plans.md "* ]] || fail "plan --help does not name the installed guide: $guide"

# The installed program starts and knows its version.
got=$("$wine_run" "$folder/quorvex-cli.exe" --version | tr -d '\r')
[[ $got == *"$version"* ]] || fail "installed quorvex-cli says '$got', not $version"
# It reads the installed Config.ini and language files from its own folder.
title=$("$wine_run" "$folder/quorvex-cli.exe" translate --dir "$folder_win" Quorvex.Title | tr -d '\r')
[[ $title == "Quorvex Storage Calculator" ]] || fail "installed program translates to '$title'"

# Upgrade: the user's language choice survives, the programs are replaced.
printf '[themes]\r\nSolution=Russian\r\n' >"$folder/Config.ini"
echo stale >"$folder/quorvex-cli.exe"
"$wine_run" "$installer" /S "/D=$folder_win"
grep -q 'Solution=Russian' "$folder/Config.ini" || fail "the upgrade overwrote Config.ini"
cmp -s "$folder/quorvex.exe" "$out/_CPack_Packages/win64/NSIS64/Quorvex-$version-win64/quorvex.exe" ||
    fail "the upgrade did not install quorvex.exe"
[[ $(head -c 5 "$folder/quorvex-cli.exe") != stale ]] || fail "the upgrade did not replace quorvex-cli.exe"
title=$("$wine_run" "$folder/quorvex-cli.exe" translate --dir "$folder_win" Quorvex.Day | tr -d '\r')
expected=$(grep '^Quorvex.Day=' "$(dirname "$wine_run")/../resources/lang/Russian.lang" | cut -d= -f2-)
[[ $title == "$expected" ]] || fail "after the upgrade Quorvex.Day reads '$title', not '$expected'"

# Uninstall, in place (_?= keeps the uninstaller from copying itself away and returning at once).
"$wine_run" "$folder/Uninstall.exe" /S "_?=$folder_win"
left=$(find "$folder" -mindepth 1 ! -name Uninstall.exe | head -n 5)
[[ -z $left ]] || fail "the uninstaller left: $left"
[[ -z $(find "$WINEPREFIX/drive_c" -path '*Start Menu*' -name 'Quorvex*.lnk') ]] ||
    fail "a Start-menu entry is still there"
rm -rf "$WINEPREFIX/drive_c/质量测试"
echo "ok: installed, started, upgraded with Config.ini kept, and uninstalled"
