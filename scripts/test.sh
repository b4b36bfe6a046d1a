#!/usr/bin/env bash
# Installs the dependencies, builds everything and runs the whole test suite,
# then rebuilds the file readers and the analysis job with AddressSanitizer and UBSan
# and runs their tests, then the worker thread's tests under ThreadSanitizer, then
# builds the fuzzers with clang and runs each for a short, fixed number of inputs.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
jobs=$(nproc)
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMAPVANE_WERROR=ON
cmake --build build -j"$jobs"
(cd build && ctest --output-on-failure -j"$jobs")
cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DMAPVANE_SANITIZE=ON -DMAPVANE_VIEWER=OFF
cmake --build build-sanitize -j"$jobs" --target test_config test_loading test_job mapvane
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1
build-sanitize/tests/test_config --gtest_brief=1
build-sanitize/tests/test_loading --gtest_brief=1
build-sanitize/tests/test_job --gtest_brief=1
# Every shared real map, current and of other eras, through the whole headless analysis,
# sanitized.
maps="${MAPVANE_MAPS:-../shared/maps}"
for map in "$maps"/*.SC2Map "${MAPVANE_ERA_MAPS:-../shared/maps-eras}"/*.SC2Map; do
  [ -e "$map" ] || continue
  map="$(realpath -- "$map")"
  (cd data && ../build-sanitize/src/mapvane --analyze "$map" >/dev/null) ||
    { echo "sanitized analysis failed: $map" >&2; exit 1; }
done
# ThreadSanitizer over the tests whose jobs run on the worker thread (drops during a
# job, the job's publication) and the log every thread writes to, one process per
# suite as each starts from a fresh program state; then over the window program
# itself under Xvfb while its jobs run, dropped on and closed (a race ends it with 66).
cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMAPVANE_TSAN=ON
cmake --build build-tsan -j"$jobs" --target test_workers test_viewer_gui
export TSAN_OPTIONS="halt_on_error=1 exitcode=66 suppressions=$PWD/tests/tsan.supp"
for suites in 'FileDrop.*' '-FileDrop.*'; do
  build-tsan/tests/test_workers --gtest_brief=1 --gtest_filter="$suites"
done
(cd build-tsan/tests/viewer/gui && ./test_viewer_gui --gtest_brief=1 \
  --gtest_filter='LoadingScreen.*:ClosingDuringAJob.*:DragAndDrop.During*')
unset TSAN_OPTIONS
# Every fuzzer for a few thousand inputs from the builder's seeds (README: fuzzing).
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DMAPVANE_FUZZ=ON -DMAPVANE_VIEWER=OFF
cmake --build build-fuzz -j"$jobs"
(cd build-fuzz && ctest --output-on-failure -j"$jobs")
