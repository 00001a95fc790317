#!/usr/bin/env bash
# Runs a Windows program of the build under Wine: CMake's emulator for the cross build's tests.
#   scripts/wine-run.sh PROGRAM.exe [ARGS...]
# The Wine prefix lives in the build folder (WINEPREFIX when set, else wineprefix/ beside bin/),
# made once under a lock and reused; the Wine server is started with its streams on /dev/null so
# that it never holds the caller's output pipe open (ctest would wait seconds for every test).
set -euo pipefail

program=$1
if [[ -z "${WINEPREFIX:-}" ]]; then
    # bin/prog.exe -> the build folder; any other place -> the folder of the program.
    dir=$(cd "$(dirname "$program")" && pwd)
    [[ $(basename "$dir") == bin ]] && dir=$(dirname "$dir")
    export WINEPREFIX="$dir/wineprefix"
fi
export WINEDEBUG=${WINEDEBUG:--all}
# No prompts for Wine's .NET and browser parts; nothing of ours needs them.
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-"mscoree,mshtml="}
export WINEARCH=win64

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

make_prefix() {
    local tmp="$WINEPREFIX.new"
    rm -rf "$tmp"
    mkdir -p "$tmp"
    WINEPREFIX=$tmp wineboot -i >/dev/null 2>&1 </dev/null
    # The dialog font "宋体" and its English name map to a CJK face that has its metrics at 9 pt
    # (6 x 12 pixels); without a window manager, Wine's own frames close without a 2 s wait.
    # regedit reads non-ASCII names only from a UTF-16 file.
    { printf '\xff\xfe'; iconv -f UTF-8 -t UTF-16LE "$here/wine-settings.reg"; } >"$tmp/drive_c/settings.reg"
    # Seen under load: the import right after wineboot is lost. Check the saved registry, and
    # import again when it lacks the settings.
    local attempt
    for attempt in 1 2 3; do
        WINEPREFIX=$tmp wine regedit /S 'C:\settings.reg' >/dev/null 2>&1 </dev/null
        WINEPREFIX=$tmp wineserver -w </dev/null >/dev/null 2>&1 || true
        grep -q '"Managed"="N"' "$tmp/user.reg" && break
        ((attempt < 3)) || { echo "wine-run.sh: cannot set up the Wine prefix" >&2; exit 1; }
    done
    rm -f "$tmp/drive_c/settings.reg"
    # The title bar's buttons are drawn with Marlett.
    local marlett=/usr/share/wine/fonts/marlett.ttf
    [[ -f $marlett ]] && ln -sf "$marlett" "$tmp/drive_c/windows/Fonts/marlett.ttf"
    mv "$tmp" "$WINEPREFIX"
}

if [[ ! -f "$WINEPREFIX/.quorvex-ready" ]]; then
    mkdir -p "$(dirname "$WINEPREFIX")"
    (
        flock 9
        if [[ ! -f "$WINEPREFIX/.quorvex-ready" ]]; then
            rm -rf "$WINEPREFIX"
            make_prefix
            touch "$WINEPREFIX/.quorvex-ready"
        fi
    ) 9>"$WINEPREFIX.lock"
fi

# A persistent server detached from our streams: started here when none runs, else kept alive.
wineserver -p30 </dev/null >/dev/null 2>&1 || true
exec wine "$program" "${@:2}"
