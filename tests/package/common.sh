# Helpers shared by the packaging checks: failing with a message, a private X server, and
# starting the calculator on it until its window shows.

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Starts Xvfb on a free display number and exports DISPLAY; it is stopped when the script ends.
start_xvfb() {
    local fifo
    fifo=$(mktemp -u)
    mkfifo "$fifo"
    # -noreset: a server that resets when its last client leaves refuses whoever connects during
    # the reset, and the calculator connects twice as it starts (a display check, then the window).
    Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp -noreset 3>"$fifo" 2>/dev/null &
    XVFB_PID=$!
    local number
    read -r -t 20 number <"$fifo" || fail "Xvfb did not start"
    rm -f "$fifo"
    export DISPLAY=":$number"
    XDG_RUNTIME_DIR=$(mktemp -d)
    export XDG_RUNTIME_DIR
    unset WAYLAND_DISPLAY
    export QT_QPA_PLATFORM=xcb
}

stop_xvfb() {
    [[ -n "${XVFB_PID:-}" ]] && kill "$XVFB_PID" 2>/dev/null && wait "$XVFB_PID" 2>/dev/null
    XVFB_PID=
    [[ -n "${XDG_RUNTIME_DIR:-}" && "$XDG_RUNTIME_DIR" == /tmp/* ]] && rm -rf "$XDG_RUNTIME_DIR"
    return 0
}

# run_window PROGRAM NAME_PATTERN: starts PROGRAM, waits up to 20 s for a visible window of that
# process whose title matches NAME_PATTERN, then closes it with Escape (which ends the
# calculator) and waits for the process to end. Prints the window's title.
run_window() {
    local program=$1 pattern=$2 window title
    (cd / && exec "$program") &
    local pid=$!
    window=$(timeout 20 xdotool search --sync --all --onlyvisible --pid "$pid" --name "$pattern" |
        head -n 1) || true
    if [[ -z "$window" ]]; then
        kill "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
        fail "$program showed no window named /$pattern/ within 20 s"
    fi
    title=$(xdotool getwindowname "$window")
    xdotool windowfocus --sync "$window" key Escape
    for _ in $(seq 100); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$pid" 2>/dev/null; then
        kill "$pid"
        wait "$pid" 2>/dev/null
        fail "$program did not end when its window got Escape"
    fi
    wait "$pid" 2>/dev/null || true
    echo "$title"
}

# use_probe_language DIR CONFIG: a language whose only text is the window title, chosen by
# writing CONFIG; a window titled with it proves that the program found both files in DIR.
PROBE_TITLE="Quorvex probe $$"
use_probe_language() {
    local dir=$1 config=$2
    printf '[String]\nQuorvex.Title=%s\n' "$PROBE_TITLE" >"$dir/Probe.lang"
    printf '[themes]\nSolution=Probe\n' >"$config"
}
