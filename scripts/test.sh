#!/usr/bin/env bash
# Installs the dependencies, builds everything and runs the whole test suite,
# then rebuilds the file readers with AddressSanitizer and UBSan and runs their tests.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
jobs=$(nproc)
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMAPVANE_WERROR=ON
cmake --build build -j"$jobs"
(cd build && ctest --output-on-failure -j"$jobs")
cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DMAPVANE_SANITIZE=ON -DMAPVANE_VIEWER=OFF
cmake --build build-sanitize -j"$jobs" --target test_config test_loading
(cd build-sanitize && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
   ctest --output-on-failure -j"$jobs" -R '^(Config|Loading|Footprint|Settings|Archive|MapInfo|HeightMap|Terrain|Ramp|Painted|PlacedObject|Stamp|Map)')
