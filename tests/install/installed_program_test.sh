#!/usr/bin/env bash
# cmake --install into a temporary prefix; then the installed program, run from a
# folder that has nothing of the project, finds its data there and gives the same
# report as the built program run from data/. Also: what the install puts in place
# (the archive reader in libexec, the documentation and licence), the desktop entry's
# validity, --help and --version, the manual page, and the order in which the
# footprints file is looked up.
#
# usage: installed_program_test.sh BUILD_DIR SOURCE_DIR MAPS_DIR
# Without the shared maps, the checks that need no map run, then it ends with
# exit status 77 (skipped) and says why.
set -euo pipefail
build=$(realpath -- "$1")
source=$(realpath -- "$2")
map="$3/LeyLinesAIE.SC2Map"
if [ -f "$map" ]; then map=$(realpath -- "$map"); else map=""; fi

scratch=$(mktemp -d "${TMPDIR:-/tmp}/mapvane-install-XXXXXX")
trap 'rm -rf "$scratch"' EXIT
prefix="$scratch/prefix"
elsewhere="$scratch/elsewhere"
mkdir -p "$elsewhere"

fail() { echo "FAILED: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null
# The install's folders, as configured (GNUInstallDirs).
cached() { sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"; }
libexecdir=$(cached CMAKE_INSTALL_LIBEXECDIR)
docdir=$(cached CMAKE_INSTALL_DOCDIR)

for file in bin/mapvane "$libexecdir/mapvane/mapvane-archive-reader" share/mapvane/footprints.txt \
            share/mapvane/game-data.txt share/mapvane/img/0.png \
            share/mapvane/img/1.png share/applications/mapvane.desktop \
            share/mime/packages/mapvane.xml share/icons/hicolor/scalable/apps/mapvane.svg \
            share/icons/hicolor/256x256/apps/mapvane.png share/man/man1/mapvane.1 \
            share/mapvane/examples/constants.txt share/mapvane/examples/output.txt \
            share/bash-completion/completions/mapvane "$docdir/README.md" "$docdir/LICENSE" \
            "$docdir/docs/library.md" "$docdir/docs/settings.md"; do
  [ -f "$prefix/$file" ] || fail "the install lacks $file"
done
[ -x "$prefix/bin/mapvane" ] || fail "bin/mapvane is not executable"
# The archive reader is a helper, no command: nothing of it in bin/.
[ ! -e "$prefix/bin/mapvane-archive-reader" ] || fail "the archive reader is in bin/"
grep -q '^Copyright' "$prefix/$docdir/LICENSE" || fail "the licence names no copyright"
# Run by hand, the reader says what it is rather than ending silently.
if "$prefix/$libexecdir/mapvane/mapvane-archive-reader" 2>"$scratch/reader"; then
  fail "the reader without arguments ended with status 0"
fi
grep -q '^usage: mapvane-archive-reader' "$scratch/reader" || fail "the reader printed no usage"
# No run-time path: the installed program finds its libraries where the system looks.
if readelf -d "$prefix/bin/mapvane" | grep -q 'RPATH\|RUNPATH'; then
  fail "bin/mapvane carries a run-time path"
fi

desktop="$prefix/share/applications/mapvane.desktop"
desktop-file-validate "$desktop" || fail "desktop-file-validate refused $desktop"
grep -qx 'Exec=mapvane %f' "$desktop" || fail "the desktop entry does not take one file"
grep -qx 'MimeType=application/x-sc2map;' "$desktop" || fail "the desktop entry names no map type"

# The MIME package, compiled as a desktop would: maps in any letter case.
mime="$scratch/mime"
mkdir -p "$mime/packages"
cp "$prefix/share/mime/packages/mapvane.xml" "$mime/packages/"
update-mime-database "$mime" 2>/dev/null || fail "update-mime-database refused the type"
for glob in '*.sc2map' '*.s2ma'; do
  grep -qF "application/x-sc2map:$glob" "$mime/globs2" || fail "no glob $glob"
done
# A glob without case-sensitive="true" matches any letter case.
if grep -q 'case-sensitive' "$mime/packages/mapvane.xml"; then fail "a case-sensitive glob"; fi

"$prefix/bin/mapvane" --help >"$scratch/help" || fail "--help did not end with status 0"
head -1 "$scratch/help" | grep -q '^usage: mapvane' || fail "--help printed no usage"
for option in --analyze --layers --help --version MAPVANE_DATA; do
  grep -q -- "$option" "$scratch/help" || fail "--help does not name $option"
done
# The version and the commit the build was made from (unknown without git).
version=$("$prefix/bin/mapvane" --version)
grep -Eqx 'mapvane 0\.1 \(commit ([0-9a-f]{12}(, with local changes)?|unknown)\)' <<<"$version" ||
  fail "--version printed: $version"

# The manual page renders and carries the options; the completion offers options and
# maps, and only maps and folders where a map goes.
page=$(MANWIDTH=80 man -l "$prefix/share/man/man1/mapvane.1" 2>/dev/null) || fail "man -l failed"
for option in --analyze --layers --json --batch --timeout; do
  grep -q -- "$option" <<<"$page" || fail "the manual page does not name $option"
done
# It points at the installed documentation, not at a source tree.
grep -q "share/doc/mapvane" <<<"$page" || fail "the manual page does not name the documentation"
if grep -q "README of the source tree" <<<"$page"; then fail "the manual page points at the source tree"; fi
completing="$scratch/completing"
mkdir -p "$completing/Folder.SC2Map"
touch "$completing/Ley.SC2Map" "$completing/lower.s2ma" "$completing/notes.txt"
offered=$(cd "$completing" && bash -c '
  source "$1"
  COMP_WORDS=(mapvane --an); COMP_CWORD=1; _mapvane; echo "${COMPREPLY[*]}"
  COMP_WORDS=(mapvane --analyze ""); COMP_CWORD=2; _mapvane; printf "%s\n" "${COMPREPLY[@]}" | sort | tr "\n" " "
' _ "$prefix/share/bash-completion/completions/mapvane")
[ "$offered" = "--analyze
Folder.SC2Map Ley.SC2Map lower.s2ma " ] || fail "completion offered: $offered"

if [ -z "$map" ]; then
  echo "installed program: the checks without a map passed; no shared maps at $3, so the" \
       "report checks are skipped"
  exit 77
fi

# The report of the installed program from an unrelated folder equals the built
# program's from data/.
(cd "$source/data" && "$build/src/mapvane" --analyze "$map") >"$scratch/from-data" 2>/dev/null
(cd "$elsewhere" && "$prefix/bin/mapvane" --analyze "$map") >"$scratch/installed" \
  2>"$scratch/installed.err" || fail "the installed program failed"
cmp "$scratch/from-data" "$scratch/installed" || fail "the reports differ"
grep -q 'Destructible cells           64' "$scratch/installed" || fail "objects not stamped"

# Which footprints file each start reads: the working directory's, MAPVANE_DATA's,
# the installed one, the source tree's.
footprintsLine() { grep '^Footprints read from \|^Warning: No footprints' "$1"; }
expectRead() {
  local where=$1 expected=$2
  shift 2
  (cd "$where" && env "$@" "$prefix/bin/mapvane" --analyze "$map") >/dev/null 2>"$scratch/err"
  [ "$(footprintsLine "$scratch/err")" = "Footprints read from $expected" ] ||
    fail "from $where with $*: $(cat "$scratch/err")"
  # The game's data table is found along the same places.
  ! grep -q 'game-data.txt' "$scratch/err" || fail "from $where with $*: $(cat "$scratch/err")"
}
variable="$scratch/variable"
mkdir -p "$variable"
cp "$source/data/footprints.txt" "$variable/"
expectRead "$elsewhere" "$prefix/share/mapvane/footprints.txt" -u MAPVANE_DATA
expectRead "$elsewhere" "$variable/footprints.txt" MAPVANE_DATA="$variable"
expectRead "$elsewhere" "$prefix/share/mapvane/footprints.txt" MAPVANE_DATA="$scratch/none"
cp "$source/data/footprints.txt" "$elsewhere/"
expectRead "$elsewhere" "./footprints.txt" MAPVANE_DATA="$variable"
rm "$elsewhere/footprints.txt"
rm "$prefix/share/mapvane/footprints.txt"
expectRead "$elsewhere" "$source/data/footprints.txt" -u MAPVANE_DATA
echo "installed program: all checks passed"
