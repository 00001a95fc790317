#!/usr/bin/env bash
# Installs the Debian 12 packages that building, running and testing Quorvex need.
# Quiet and quick when everything is already there; otherwise one apt-get run (as root).
set -euo pipefail

# Build and run.
packages=(
    g++ cmake ninja-build pkg-config
    qt6-base-dev qt6-base-dev-tools libgl-dev qt6-qpa-plugins libxcb1-dev
    libcli11-dev nlohmann-json3-dev
    # The build makes the plan table's terminal-width table from Python's Unicode data.
    python3
    # The About box is always Chinese: without a CJK face its texts are boxes.
    fonts-noto-cjk
    # The face the Russian language file asks for on Linux (its [Font] section).
    fonts-dejavu-core
)
# Tests, fuzzing, benchmarks and packaging.
if [[ "${1:-}" == "--test" ]]; then
    packages+=(
        googletest libgtest-dev libgmock-dev libbenchmark-dev
        clang libclang-rt-14-dev
        xvfb xauth xdotool x11-utils imagemagick libx11-dev libxdamage-dev time valgrind
        desktop-file-utils appstream dpkg-dev file
        # Debian's own checks of the .deb.
        lintian
        # Has the metrics of the original "宋体" at 9 pt; the text-fit check measures with it,
        # and Wine shows 宋体 with it.
        fonts-arphic-uming
        # A window manager for the end-to-end check of the title-bar buttons it offers.
        openbox
        # The web page: its WebAssembly build (emscripten runs its optimiser under node).
        emscripten
        nodejs
        # The web page's tests in headless Chromium, driven from Python.
        chromium
        chromium-driver
        python3-selenium
        # The Windows programs: cross compiler (posix threads, for GoogleTest), the resource
        # compiler comes with it; Wine runs them and their tests, 64-bit.
        g++-mingw-w64-x86-64-posix
        wine
        wine64
        # Wine's own Marlett (the title bar's buttons) and Tahoma (the Russian dialogs' face, as on
        # Windows), put into the Wine prefix; the text-fit check measures with that Tahoma too.
        fonts-wine
        # The Windows installer.
        nsis
    )
fi

SUDO=()
if [[ $(id -u) -ne 0 ]]; then SUDO=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
updated=0
apt_install() {
    echo "Installing Debian packages: $*"
    if ((!updated)); then
        "${SUDO[@]}" apt-get update -qq
        updated=1
    fi
    "${SUDO[@]}" apt-get install -y -qq --no-install-recommends "$@" >/dev/null
}

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null | grep -qx installed; then
        missing+=("$p")
    fi
done
((${#missing[@]} == 0)) || apt_install "${missing[@]}"

# The page's tests install their npm modules (axe-core) with npm. Debian's own nodejs leaves npm
# to a package of its own; a nodejs that brings its own npm (as NodeSource's does) needs none,
# and Debian's npm package would clash with it.
if [[ "${1:-}" == "--test" ]] && ! command -v npm >/dev/null; then
    apt_install npm
fi
