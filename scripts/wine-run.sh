#!/usr/bin/env bash
# Runs a Windows program of the build under Wine: CMake's emulator for the cross build's tests.
#   scripts/wine-run.sh PROGRAM.exe [ARGS...]
#   scripts/wine-run.sh --display     prints the X display that the Wine programs show on
# The Wine prefix lives in the build folder (WINEPREFIX when set, else wineprefix/ beside bin/),
# made once under a lock and reused.
#
# Every program of one Wine server shows its windows on one X display, whatever DISPLAY the
# caller has: the Wine desktop (explorer.exe) is started by the first program that needs it, on
# that program's display, and a later program on another display cannot make a window (its
# dialogs fail at once, with X errors about the desktop's windows); a desktop started with no
# display at all (a console program's tests) fails every dialog after it the same way. So the
# Wine server, a private X server and the desktop start together here, under the lock, and the
# X server ends with the Wine server. Their streams are on /dev/null: a Wine server or desktop
# that held the caller's output pipe would make ctest wait for it at every test.
#
# The steps, in the order main runs them: choose_prefix, wine_environment, ensure_prefix
# (make_prefix), start_session (start_display, display_alive), then the program itself.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# Sets program (empty for --display) and WINEPREFIX. The prefix belongs to the build, so that
# each build folder has its own and a clean build starts afresh.
choose_prefix() {
    program=$1
    if [[ $program == --display ]]; then
        program=
        [[ -n "${WINEPREFIX:-}" ]] || { echo "wine-run.sh: --display needs WINEPREFIX" >&2; exit 2; }
    elif [[ -z "${WINEPREFIX:-}" ]]; then
        # bin/prog.exe -> the build folder; any other place -> the folder of the program.
        local dir
        dir=$(cd "$(dirname "$program")" && pwd)
        [[ $(basename "$dir") == bin ]] && dir=$(dirname "$dir")
        export WINEPREFIX="$dir/wineprefix"
    fi
}

# Wine quiet, 64-bit, and without the prompts for its .NET and browser parts, which nothing of
# ours needs; a caller's own WINEDEBUG or WINEDLLOVERRIDES is kept.
wine_environment() {
    export WINEDEBUG=${WINEDEBUG:--all}
    export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-"mscoree,mshtml="}
    export WINEARCH=win64
}

# Makes the prefix in a folder of its own and moves it into place only when it is complete, so
# that a run stopped half-way leaves no prefix that looks ready.
make_prefix() {
    local tmp="$WINEPREFIX.new"
    rm -rf "$tmp"
    mkdir -p "$tmp"
    WINEPREFIX=$tmp wineboot -i >/dev/null 2>&1 </dev/null
    # The dialog font "宋体" and its English name map to a CJK face of SimSun's width at 9 pt;
    # Tahoma Bold, the captions' face, is linked to it for Chinese; without a window manager,
    # Wine's own frames close without a 2 s wait.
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
    # Wine's own fonts (fonts-wine) are not loaded from /usr/share/wine/fonts by this Wine, so
    # the ones we need go into the prefix's Fonts folder: Marlett draws the title bar's buttons,
    # and Tahoma (regular and bold) is there as on every Windows, so that a language file that
    # asks for it first (Russian) gets it.
    local font
    for font in marlett.ttf tahoma.ttf tahomabd.ttf; do
        [[ -f /usr/share/wine/fonts/$font ]] ||
            { echo "wine-run.sh: /usr/share/wine/fonts/$font is missing (fonts-wine)" >&2; exit 1; }
        ln -sf "/usr/share/wine/fonts/$font" "$tmp/drive_c/windows/Fonts/$font"
    done
    mv "$tmp" "$WINEPREFIX"
}

# Makes the prefix once: ctest starts many tests at a time, and the first one makes the prefix
# while the others wait on the lock; a prefix without its ready mark is made again. The mark
# carries the version of make_prefix, raised whenever it puts something new into the prefix, so
# that a build folder's older prefix is made again rather than lacking it (2: Tahoma and its link).
ensure_prefix() {
    local ready="$WINEPREFIX/.quorvex-ready-2"
    if [[ ! -f $ready ]]; then
        mkdir -p "$(dirname "$WINEPREFIX")"
        (
            flock 9
            if [[ ! -f $ready ]]; then
                rm -rf "$WINEPREFIX"
                make_prefix
                touch "$ready"
            fi
        ) 9>"$WINEPREFIX.lock"
    fi
}

# Starts an X server for a new Wine server session and records it (fd 9, the lock, not passed on).
start_display() {
    local fifo number
    fifo=$(mktemp -u)
    mkfifo "$fifo"
    # -noreset: an X server that resets when its last client leaves refuses whoever connects
    # during the reset.
    setsid Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset \
        3>"$fifo" </dev/null >/dev/null 2>&1 9>&- &
    local pid=$!
    read -r -t 20 number <"$fifo" || { echo "wine-run.sh: Xvfb did not start" >&2; exit 1; }
    rm -f "$fifo"
    echo ":$number $pid" >"$session"
}

# Whether the recorded X server of the Wine server still runs.
display_alive() {
    local display pid
    [[ -f $session ]] && read -r display pid <"$session" && kill -0 "$pid" 2>/dev/null
}

# Joins the running Wine server, or starts one with its X server and desktop, under the lock so
# that two tests never start two of them. A Wine server whose display is gone, or that this
# script did not start, is ended first: its desktop cannot serve a dialog on our display.
start_session() {
    (
        flock 9
        # wineserver -p30 starts a persistent server (status 0) unless one runs (status 2).
        status=0
        wineserver -p30 </dev/null >/dev/null 2>&1 9>&- || status=$?
        if ((status != 0)) && ! display_alive; then
            # A server that this script did not start, or whose display is gone: start afresh.
            wineserver -k </dev/null >/dev/null 2>&1 9>&- || true
            wineserver -w </dev/null >/dev/null 2>&1 9>&- || true
            status=0
            wineserver -p30 </dev/null >/dev/null 2>&1 9>&- || status=$?
        fi
        if ((status == 0)); then
            start_display
            read -r display pid <"$session"
            # The X server ends with this Wine server.
            setsid bash -c 'wineserver -w; kill "$1"' _ "$pid" </dev/null >/dev/null 2>&1 9>&- &
            # The desktop and Wine's services start now, on this display, detached from our
            # streams.
            DISPLAY=$display wine cmd.exe /c exit </dev/null >/dev/null 2>&1 9>&- || true
        fi
    ) 9>"$WINEPREFIX.lock"
}

main() {
    choose_prefix "$1"
    wine_environment
    ensure_prefix
    session=$WINEPREFIX.session  # "DISPLAY XVFB_PID" of the running Wine server's X server
    start_session
    local display
    read -r display _ <"$session"
    if [[ -z $program ]]; then
        echo "$display"
        exit 0
    fi
    export DISPLAY=$display
    exec wine "$program" "${@:2}"
}

main "$@"
