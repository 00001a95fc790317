#!/usr/bin/env bash
# Builds everything and runs every test: bounded fuzz runs of the INI, plan and batch readers, the
# web page's build (WebAssembly, in build/wasm) with its tests under node and headless Chromium, the
# release build, the sanitizer build's test suite (unit, window, end to end, packaging checks),
# then the Windows programs, cross-built, with their tests, behaviour table, end-to-end run and
# installer check under Wine. The page comes before the packages, which carry it. Ends with
# ctest's summaries.
# Named stages run only those, in the order given: scripts/test.sh web windows.
set -euo pipefail
cd "$(dirname "$0")/.."

stages=(fuzz web release asan windows)

usage() {
    cat <<'EOF'
Usage: scripts/test.sh [STAGE...]

Builds and tests the named stages in the order given; with none, all of them in this order:
  fuzz      clang build of the fuzz targets (build/fuzz), then bounded runs of each reader
  web       the web page (build/wasm) and its tests under node and headless Chromium
  release   the optimised build (build/release) that benchmarks and packages use
  asan      the sanitizer build (build/asan) and every test in it, the packages' checks among
            them (they take the page from build/wasm: run web first)
  windows   the Windows programs (build/windows), cross-built, and their tests under Wine
            (the packages' check, too, takes the page from build/wasm)

The Debian packages the tests need are installed first (scripts/install-deps.sh --test).
EOF
}

# Checked before anything is installed or built, so a mistyped name costs nothing.
selected=()
for arg in "$@"; do
    case "$arg" in
    -h | --help)
        usage
        exit 0
        ;;
    fuzz | release | asan | web | windows) selected+=("$arg") ;;
    *)
        echo "scripts/test.sh: no stage named \"$arg\"" >&2
        usage >&2
        exit 2
        ;;
    esac
done
if ((${#selected[@]} == 0)); then
    selected=("${stages[@]}")
fi

jobs=$(nproc)

# Configures and builds one preset; configuring is quiet, the build shows its progress.
build_preset() {
    cmake --preset "$1" >/dev/null
    cmake --build --preset "$1" -j "$jobs"
}

# One bounded libFuzzer run: fuzz_run TARGET SECONDS WHAT DICTIONARY CORPUS...
# New inputs go to build/fuzz/corpus-<name>; the kept corpus folders are only read. On a fault
# the input lands in build/fuzz/artifacts/, to be kept in the last corpus folder once fixed.
# DICTIONARY may be empty.
fuzz_run() {
    local target=$1 seconds=$2 what=$3 dict=$4
    shift 4
    local name=${target#quorvex_fuzz_}
    local log=build/fuzz/fuzz-$name.log
    local keep=${*: -1}
    local args=(-max_total_time="$seconds" -artifact_prefix=build/fuzz/artifacts/)
    if [[ -n "$dict" ]]; then
        args+=(-dict="$dict")
    fi
    mkdir -p "build/fuzz/corpus-$name" build/fuzz/artifacts
    if ! "build/fuzz/bin/$target" "${args[@]}" "build/fuzz/corpus-$name" "$@" >"$log" 2>&1; then
        tail -n 30 "$log"
        echo "Fuzzing $what found a fault: keep the input from build/fuzz/artifacts/ in" \
            "$keep/ once it is fixed." >&2
        exit 1
    fi
    echo "Fuzzed $what for $seconds s: $(grep -Eo 'Done [0-9]+ runs' "$log")"
}

stage_fuzz() {
    build_preset fuzz
    fuzz_run quorvex_fuzz_profile 60 "the INI reader" "" fuzz/corpus/profile fuzz/regressions/profile
    # Shorter: its input is JSON, which the dictionary seeds.
    fuzz_run quorvex_fuzz_plan 30 "the plan reader" build/fuzz/plan.dict fuzz/corpus/plan
    # The batch reader of estimate --batch, read in pieces of every size against the whole input.
    fuzz_run quorvex_fuzz_batch 30 "the batch reader" "" fuzz/corpus/batch
}

stage_release() {
    build_preset release
}

stage_asan() {
    build_preset asan
    ctest --preset asan -j "$jobs"
}

# A build folder of its own, made with emscripten; the finished site lands in build/wasm/site.
stage_web() {
    build_preset wasm
    ctest --preset wasm
}

# The Wine prefix is made once in build/windows and reused.
stage_windows() {
    build_preset windows
    ctest --preset windows -j "$jobs"
}

scripts/install-deps.sh --test
for stage in "${selected[@]}"; do
    "stage_$stage"
done
