#!/usr/bin/env bash
# Installs the dependencies, builds the program and analyses one map with the
# shipped settings (the data/ folder is the working directory).
#
# usage: scripts/run.sh [MAP]    MAP relative to where you are; default: a shared map
#
# Each step prints one line; its own output is kept aside and shown in full only
# when the step fails.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

# Resolved before anything changes folder, against the caller's working directory.
map="${1:-$root/../shared/maps/LeyLinesAIE.SC2Map}"
[ -e "$map" ] || { echo "run.sh: no such map: $map" >&2; exit 1; }
map="$(realpath -- "$map")"

log="$(mktemp "${TMPDIR:-/tmp}/mapvane-run-XXXXXX")"
trap 'rm -f "$log"' EXIT
step() {
  local what="$1"
  shift
  echo "$what..."
  if ! "$@" >"$log" 2>&1; then
    cat "$log" >&2
    echo "run.sh: $what failed" >&2
    exit 1
  fi
}

cd "$root"
step "Installing the Debian packages the build needs" bash scripts/install-deps.sh
step "Configuring the build" cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
step "Building mapvane" cmake --build build -j"$(nproc)" --target mapvane
echo "Analysing $map"
cd data && ../build/src/mapvane --analyze "$map"
