#!/usr/bin/env bash
# Installs every Debian package the project needs to build, run and test.
set -euo pipefail
packages=(
  build-essential cmake pkg-config
  libstorm-dev libpugixml-dev libpng-dev libpng++-dev zlib1g-dev
  libfreetype-dev libfontconfig-dev fonts-liberation  # "Arial" (Liberation Sans 2 also does)
  libglew-dev libglu1-mesa-dev libgl1-mesa-dri libegl-dev libegl-mesa0
  nlohmann-json3-dev libssl-dev
  libboost-thread-dev libglfw3-dev libgtk-3-dev libx11-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth xdotool imagemagick
  clang libclang-rt-14-dev
  desktop-file-utils shared-mime-info
  python3-dev python3-numpy python3-pybind11 python3-pytest
  help2man
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}\n' "$p" 2>/dev/null | grep -q '^install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo_cmd=""
[ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo_cmd apt-get update -qq
$sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}"
