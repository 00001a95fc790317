#!/usr/bin/env bash
# A configure with BUILD_TESTING off looks for nothing that only the tests need: it must succeed,
# read no file under tests/, and every search it requires (find_package, find_program,
# pkg_check_modules ... REQUIRED) must be for one of the build dependencies that
# scripts/install-deps.sh installs without --test. Optional searches (Google Benchmark, Xlib for
# a benchmark) may come up empty and are allowed.
# Argument: the source folder.
set -euo pipefail
src=$(realpath "$1")
source "$(dirname "$0")/common.sh"

# What the build packages provide: Qt 6 Widgets, pkg-config with xcb, CLI11, the JSON library,
# and python3, which makes the terminal-width table from its Unicode data.
allowed=(Qt6 PkgConfig XCB CLI11 nlohmann_json QUORVEX_PYTHON3)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cmake -S "$src" -B "$work/build" -G Ninja -DBUILD_TESTING=OFF --trace-expand \
    --trace-redirect="$work/trace" >"$work/configure.log" 2>&1 ||
    { cat "$work/configure.log" >&2; fail "configure with BUILD_TESTING=OFF failed"; }

# The project's own lines of the trace ("FILE(LINE):  command(args)"), build folders left out.
grep -E "^$src/[^(]*\([0-9]+\):" "$work/trace" | grep -v "^$src/build/" >"$work/own" || true
[[ -s "$work/own" ]] || fail "the trace holds no line of the project's own files"
if grep -q "^$src/tests/" "$work/own"; then
    fail "the configure read tests/: $(grep -m1 "^$src/tests/" "$work/own")"
fi
status=0
while IFS= read -r line; do
    name=$(sed -E 's/.*\):\s+[a-z_]+\(\s*([^ )]+).*/\1/' <<<"$line")
    ok=0
    for a in "${allowed[@]}"; do [[ "$name" == "$a" ]] && ok=1; done
    if ((!ok)); then
        echo "a search that only tests should need is required: $line" >&2
        status=1
    fi
done < <(grep -E '\):\s+(find_package|find_program|find_library|find_path|find_file|pkg_check_modules)\(.*\bREQUIRED\b' "$work/own")
grep -q 'CMAKE_CACHEFILE_DIR' "$work/build/CMakeCache.txt" || fail "no cache written"
exit $status
