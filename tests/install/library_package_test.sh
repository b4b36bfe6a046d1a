#!/usr/bin/env bash
# cmake --install into a temporary prefix; then a small C++ program is built against
# the installed package twice, with find_package(Mapvane) (by a project that asks for
# C++14 alone: the package's target raises it to the C++17 its headers need) and with
# pkg-config, and run from a folder that has nothing of the project: both print a
# shared map's bases, town-hall spots, main-to-main ground distances (between the
# bases and between their halls) and main ramps as the program's report gives them.
# Nothing installed carries a run-time path: the programs find libmapvane through
# LD_LIBRARY_PATH, as they would in the system's folders.
#
# With PYTHON, the Python module installed into the prefix's Python path runs the
# shipped example, which prints the same bases, spots, distances and main ramps.
#
# usage: library_package_test.sh BUILD_DIR SOURCE_DIR MAPS_DIR [PYTHON]
# Without the shared maps, the checks that need no map run, then it ends with exit
# status 77 (skipped) and says why.
set -euo pipefail
build=$(realpath -- "$1")
source=$(realpath -- "$2")
map="$3/LeyLinesAIE.SC2Map"
if [ -f "$map" ]; then map=$(realpath -- "$map"); else map=""; fi
python="${4:-}"

scratch=$(mktemp -d "${TMPDIR:-/tmp}/mapvane-package-XXXXXX")
trap 'rm -rf "$scratch"' EXIT
prefix="$scratch/prefix"
elsewhere="$scratch/elsewhere"
mkdir -p "$elsewhere"
fail() { echo "FAILED: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null
# The install's folders, as configured (GNUInstallDirs: lib/ or lib/<arch>/ ...).
cached() { sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"; }
libdir=$(cached CMAKE_INSTALL_LIBDIR)
for file in "$libdir/libmapvane.so" "$libdir/libmapvane.so.0" include/mapvane/mapvane.h \
            include/mapvane/log.h "$libdir/cmake/Mapvane/MapvaneConfig.cmake" \
            "$libdir/pkgconfig/mapvane.pc"; do
  [ -e "$prefix/$file" ] || fail "the install lacks $file"
done
pc="$prefix/$libdir/pkgconfig/mapvane.pc"
if grep -q 'rpath' "$pc"; then fail "the pkg-config file sets a run-time path"; fi
# It names the prefix installed into, as written: a system install's /usr is then
# the system's own, which pkg-config leaves out of the flags.
[ "$(PKG_CONFIG_PATH="${pc%/*}" pkg-config --variable=prefix mapvane)" = "$prefix" ] ||
  fail "the pkg-config file's prefix: $(grep '^prefix=' "$pc")"
for binary in "$prefix/$libdir/libmapvane.so.0" $(find "$prefix" -name 'mapvane.*.so'); do
  if readelf -d "$binary" | grep -q 'RPATH\|RUNPATH'; then
    fail "$binary carries a run-time path"
  fi
done
export LD_LIBRARY_PATH="$prefix/$libdir${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}"

consumer="$source/tests/install/package_consumer"
cmake -S "$consumer" -B "$scratch/with-cmake" -DCMAKE_PREFIX_PATH="$prefix" \
  -DCMAKE_CXX_STANDARD=14 -DCMAKE_CXX_EXTENSIONS=OFF >/dev/null || fail "find_package(Mapvane) failed"
cmake --build "$scratch/with-cmake" >"$scratch/cmake-build" 2>&1 ||
  fail "the CMake build as C++14 failed: $(cat "$scratch/cmake-build")"
PKG_CONFIG_PATH="$prefix/$libdir/pkgconfig" \
  c++ -std=c++17 -o "$scratch/with-pkg-config" "$consumer/main.cpp" \
  $(PKG_CONFIG_PATH="$prefix/$libdir/pkgconfig" pkg-config --cflags --libs mapvane) ||
  fail "the pkg-config build failed"

# A map that cannot be read raises its reason, and the library writes nothing itself.
if (cd "$elsewhere" && "$scratch/with-pkg-config" "$elsewhere/Missing.SC2Map") \
     2>"$scratch/errors" >"$scratch/printed"; then
  fail "a missing map was analysed"
fi
[ "$(cat "$scratch/errors")" = "Missing.SC2Map: Could not open map Missing.SC2Map: no such file" ] ||
  fail "not the reason alone for a missing map: $(cat "$scratch/errors")"

if [ -n "$python" ]; then
  site=$(find "$prefix/lib" -path '*/dist-packages/mapvane.*.so' -printf '%h\n')
  [ -n "$site" ] || fail "the install lacks the Python module"
  example="$prefix/share/mapvane/examples/print_bases.py"
  [ "$(head -1 "$example")" = "#!/usr/bin/python3" ] || fail "the example's interpreter: $(head -1 "$example")"
  # A python3 first on PATH that is not Debian's is not the one that runs it.
  mkdir -p "$scratch/other-python"
  printf '#!/bin/sh\necho "the python3 of PATH ran" >&2\nexit 9\n' >"$scratch/other-python/python3"
  chmod +x "$scratch/other-python/python3"
  (cd "$elsewhere" && PYTHONPATH="$site" PATH="$scratch/other-python:$PATH" "$python" -c 'import mapvane') ||
    fail "the installed module does not import"
fi

if [ -z "$map" ]; then
  echo "library package: the checks without a map passed; no shared maps at $3, so the" \
       "map checks are skipped"
  exit 77
fi

# What the report says: each base's place and resource count, each base's town-hall
# spot, the mains' Ground line and their halls', each start location's main ramp with
# its top, bottom and width.
(cd "$source/data" && "$build/src/mapvane" --analyze "$map") 2>/dev/null >"$scratch/report"
{
  sed -n '/^Bases$/,/^$/s/^  \(at ([^)]*), [0-9]* resources\):.*/\1/p' "$scratch/report"
  sed -n '/^Bases$/,/^$/s/^  at .*; \(town hall at ([^)]*)\).*/\1/p' "$scratch/report"
  grep -A2 '^  main (' "$scratch/report" | sed -n 's/^    \(Ground: [0-9.]*\) .*/\1/p'
  grep -A4 '^  main (' "$scratch/report" |
    sed -n 's/^    hall to hall: .*\(Ground: [0-9.]*\) .*/hall to hall \1/p'
  sed -n '/^Regions$/,/^$/s/^    main ramp  *\([0-9].*\)/main ramp \1/p' "$scratch/report"
} >"$scratch/expected"
[ "$(grep -c '^at' "$scratch/expected")" -gt 2 ] || fail "no bases in the report"
grep -q '^Ground: ' "$scratch/expected" || fail "no main pair in the report"
[ "$(grep -c '^town hall at' "$scratch/expected")" -gt 2 ] || fail "no town-hall spots in the report"
grep -q '^hall to hall Ground: ' "$scratch/expected" || fail "no hall-to-hall line in the report"
[ "$(grep -c '^main ramp .*width' "$scratch/expected")" -eq 2 ] || fail "no main ramps in the report"

for program in "$scratch/with-cmake/consumer" "$scratch/with-pkg-config"; do
  (cd "$elsewhere" && env -u MAPVANE_DATA -u MAPVANE_ARCHIVE_READER "$program" "$map") \
    >"$scratch/printed" 2>"$scratch/errors" || fail "$program: $(cat "$scratch/errors")"
  diff "$scratch/expected" "$scratch/printed" || fail "$program differs from the report"
  # The library itself writes nothing on its caller's streams.
  [ ! -s "$scratch/errors" ] || fail "$program: the library wrote: $(cat "$scratch/errors")"
done
if [ -n "$python" ]; then
  # Run as a user runs it: through its own first line.
  (cd "$elsewhere" && env -u MAPVANE_DATA -u MAPVANE_ARCHIVE_READER PYTHONPATH="$site" \
     PATH="$scratch/other-python:$PATH" "$example" "$map") >"$scratch/example" 2>"$scratch/errors" ||
    fail "the example failed: $(cat "$scratch/errors")"
  sed -n 's/^  base [0-9]* \(at ([^)]*)\): \([0-9]*\) resources.*/\1, \2 resources/p' \
    "$scratch/example" >"$scratch/printed"
  sed -n 's/^  base [0-9]* .*; \(town hall at ([^)]*)\)$/\1/p' "$scratch/example" >>"$scratch/printed"
  sed -n 's/^  main .* to main .*: \([0-9.]*\) on the ground.*$/Ground: \1/p' "$scratch/example" \
    >>"$scratch/printed"
  sed -n 's/^  main .* to main .*, \([0-9.]*\) from hall to hall$/hall to hall Ground: \1/p' \
    "$scratch/example" >>"$scratch/printed"
  sed -n 's/^  .* main: [0-9]* cells, ramp \([0-9]*\) from \(([^)]*)\) down to \(([^)]*)\), \([0-9.]*\) wide$/main ramp \1, top \2, bottom \3, width \4/p' \
    "$scratch/example" >>"$scratch/printed"
  diff "$scratch/expected" "$scratch/printed" || fail "the Python example differs from the report"
fi
echo "library package: all checks passed"
