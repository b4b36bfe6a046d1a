#!/usr/bin/env bash
# Installs the dependencies, checks the layout of the lines changed, builds everything
# and runs the whole test suite, then each test program once more in a random order,
# builds again in Release and with clang (warnings are errors in both), then rebuilds
# the file readers and the analysis job with AddressSanitizer and UBSan and runs their
# tests, shuffled, then the worker thread's tests under ThreadSanitizer, then builds
# the fuzzers with clang and runs each for a short, fixed number of inputs.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
jobs=$(nproc)
bash scripts/check-format.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMAPVANE_WERROR=ON -DMAPVANE_BENCHMARKS=ON
cmake --build build -j"$jobs"
(cd build && ctest --output-on-failure -j"$jobs")
# ctest runs each test in a process of its own; here each program runs all its tests
# in one process, shuffled (the seed is printed), so that no test leans on what an
# earlier one left behind. The window's tests (tests/viewer/gui) are left out: each
# starts its own X server and program, sharing nothing.
for program in build/tests/test_*; do
  [ -f "$program" ] && [ -x "$program" ] || continue
  (cd build/tests && "./${program##*/}" --gtest_shuffle --gtest_brief=1)
done
# Warnings are errors in an optimised build too (GCC's optimiser warns of more), and
# with clang; both are built, not tested again, to keep the run short: the code tested
# above is the same. clang's warnings come from its front end, so an unoptimised build
# (build type None: no flags) sees them all at the least cost.
cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DMAPVANE_WERROR=ON -DMAPVANE_BENCHMARKS=ON
cmake --build build-release -j"$jobs"
CC=clang CXX=clang++ cmake -S . -B build-clang -DCMAKE_BUILD_TYPE=None -DMAPVANE_WERROR=ON \
  -DMAPVANE_BENCHMARKS=ON
cmake --build build-clang -j"$jobs"
cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DMAPVANE_SANITIZE=ON -DMAPVANE_VIEWER=OFF
cmake --build build-sanitize -j"$jobs" --target test_config test_loading test_job mapvane
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1
build-sanitize/tests/test_config --gtest_shuffle --gtest_brief=1
build-sanitize/tests/test_loading --gtest_shuffle --gtest_brief=1
build-sanitize/tests/test_job --gtest_shuffle --gtest_brief=1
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
