#!/usr/bin/env bash
# Installs the dependencies, builds the program and analyses one map with the
# shipped settings (the data/ folder is the working directory).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)" --target mapvane
map="$(realpath -- "${1:-../shared/maps/LeyLinesAIE.SC2Map}")"
cd data && ../build/src/mapvane --analyze "$map"
