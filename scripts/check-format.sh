#!/usr/bin/env bash
# Fails when a C or C++ line changed since the base commit is not as .clang-format
# lays it out, and prints how clang-format would lay it out.
#
# Lines, not whole files: the tree was laid out as a whole at the base commit, so
# its changed lines are all that can have left the layout, and a newer clang-format
# that lays some old line out otherwise does not fail a change that never touched it.
# The base is a named commit, not a branch: it is in every full clone whatever its
# branches are called, and a change is measured from where the branches meet
# (`git merge-base`), so work merged in from elsewhere after it is measured too.
#
# usage: check-format.sh [BASE]   (default: $MAPVANE_FORMAT_BASE, else the commit below)
set -euo pipefail
cd "$(dirname "$0")/.."
# The commit that laid out the whole tree.
default_base=80d182a23225bece9d288e9bb8edb5563eca83ac
base="${1:-${MAPVANE_FORMAT_BASE:-$default_base}}"
# A clone without that history (a shallow one) cannot tell its changed lines: say so
# and check nothing rather than fail a test run over how it was cloned.
if ! git rev-parse -q --verify "$base^{commit}" >/dev/null; then
  echo "check-format: the base commit $base is not in this clone (a shallow clone?);" \
       "not checked; fetch the history or name a base in MAPVANE_FORMAT_BASE" >&2
  exit 0
fi
from="$(git merge-base "$base" HEAD)"
# The working tree against the base: committed and uncommitted changes alike.
mapfile -t files < <(git diff --name-only --diff-filter=d "$from" -- \
  '*.c' '*.cpp' '*.h' '*.hpp')
[ ${#files[@]} -eq 0 ] && exit 0
diff="$(git clang-format --quiet --diff --extensions c,cpp,h,hpp "$from" -- "${files[@]}")" || true
if [ -n "$diff" ] && [ "$diff" != "no modified files to format" ]; then
  echo "check-format: lines changed since $(git rev-parse --short "$from") are not formatted;" \
       "run: git clang-format $(git rev-parse --short "$from")" >&2
  printf '%s\n' "$diff" >&2
  exit 1
fi
