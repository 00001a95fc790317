#!/usr/bin/env bash
# Builds everything and runs every test: the sanitizer build's test suite (unit, window, end to
# end), bounded fuzz runs of the INI, plan and batch readers and the packaging checks, then the web
# page's build (WebAssembly, in build/wasm) with its tests under node and headless Chromium, then
# the Windows programs, cross-built, with their tests, behaviour table, end-to-end run and
# installer check under Wine. Ends with ctest's summaries.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --test

jobs=$(nproc)
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$jobs"
# A bounded fuzz run of the INI reader. New inputs go to the build folder; the kept ones are read.
mkdir -p build/fuzz/corpus-profile build/fuzz/artifacts
if ! build/fuzz/bin/quorvex_fuzz_profile -max_total_time=60 -artifact_prefix=build/fuzz/artifacts/ \
    build/fuzz/corpus-profile fuzz/corpus/profile fuzz/regressions/profile \
    >build/fuzz/fuzz-profile.log 2>&1; then
    tail -n 30 build/fuzz/fuzz-profile.log
    echo "Fuzzing the INI reader found a fault: keep the input from build/fuzz/artifacts/ in" \
        "fuzz/regressions/profile/ once it is fixed." >&2
    exit 1
fi
echo "INI reader fuzzed for 60 s: $(grep -Eo 'Done [0-9]+ runs' build/fuzz/fuzz-profile.log)"
# The same for the site-plan reader, shorter: its input is JSON, which the dictionary seeds.
mkdir -p build/fuzz/corpus-plan
if ! build/fuzz/bin/quorvex_fuzz_plan -max_total_time=30 -dict=fuzz/plan.dict \
    -artifact_prefix=build/fuzz/artifacts/ build/fuzz/corpus-plan fuzz/corpus/plan \
    >build/fuzz/fuzz-plan.log 2>&1; then
    tail -n 30 build/fuzz/fuzz-plan.log
    echo "Fuzzing the plan reader found a fault: keep the input from build/fuzz/artifacts/ in" \
        "fuzz/corpus/plan/ once it is fixed." >&2
    exit 1
fi
echo "Plan reader fuzzed for 30 s: $(grep -Eo 'Done [0-9]+ runs' build/fuzz/fuzz-plan.log)"
# The batch reader of `estimate --batch`, read in pieces of every size against the whole input.
mkdir -p build/fuzz/corpus-batch
if ! build/fuzz/bin/quorvex_fuzz_batch -max_total_time=30 -artifact_prefix=build/fuzz/artifacts/ \
    build/fuzz/corpus-batch fuzz/corpus/batch >build/fuzz/fuzz-batch.log 2>&1; then
    tail -n 30 build/fuzz/fuzz-batch.log
    echo "Fuzzing the batch reader found a fault: keep the input from build/fuzz/artifacts/ in" \
        "fuzz/corpus/batch/ once it is fixed." >&2
    exit 1
fi
echo "Batch reader fuzzed for 30 s: $(grep -Eo 'Done [0-9]+ runs' build/fuzz/fuzz-batch.log)"
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs"
cmake --preset asan >/dev/null
cmake --build --preset asan -j "$jobs"
ctest --preset asan -j "$jobs"
# The web page: a build folder of its own, made with emscripten; the finished site lands in
# build/wasm/site.
cmake --preset wasm >/dev/null
cmake --build --preset wasm -j "$jobs"
ctest --preset wasm
# The Windows programs. The Wine prefix is made once in build/windows and reused.
cmake --preset windows >/dev/null
cmake --build --preset windows -j "$jobs"
ctest --preset windows -j "$jobs"
