#!/usr/bin/env bash
# Builds the calculator (release) and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
# Quiet when all goes well; on failure the tool's own messages (ninja writes the compiler's to
# standard output) are shown, so that a failed build never ends without a word.
quiet() {
    local log
    if ! log=$("$@" 2>&1); then
        printf '%s\n' "$log" >&2
        echo "quorvex: the build failed: $*" >&2
        exit 1
    fi
}
quiet cmake --preset release
quiet cmake --build --preset release -j "$(nproc)" --target quorvex quorvex-cli
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
    cat >&2 <<'MSG'
quorvex: there is no display to open the window on (neither DISPLAY nor WAYLAND_DISPLAY is set).
Run this from a desktop session, or start a virtual one first, for example:
    Xvfb :99 -screen 0 1280x800x24 & export DISPLAY=:99
The command-line companion works without a display:
MSG
    echo "    build/release/bin/quorvex-cli estimate --days 1   ->   $(build/release/bin/quorvex-cli estimate --days 1)" >&2
    exit 1
fi
exec build/release/bin/quorvex "$@"
