#!/usr/bin/env bash
# The export check on a library that leaks, and on the real library with an API
# symbol it does not have: both refused, with the symbols named.
#
# usage: exported_symbols_check_test.sh CHECK NM LEAKY_LIBRARY LIBRARY
set -euo pipefail
check="$1"
nm="$2"
leaky="$3"
library="$4"
fail() { echo "FAILED: $1" >&2; exit 1; }

# LIBRARY EXPECTED...|what the refusal names|...
cases=(
  "$leaky mapvane::answer(|internalStep()|internalCounter"
  "$library mapvane::analyse( mapvane::notInTheApi(|does not export mapvane::notInTheApi("
)
for case in "${cases[@]}"; do
  IFS='|' read -r -a parts <<<"$case"
  read -r -a arguments <<<"${parts[0]}"
  if out=$(bash "$check" "$nm" "${arguments[@]}" 2>&1); then fail "passed: ${parts[0]}"; fi
  for named in "${parts[@]:1}"; do
    grep -qF -- "$named" <<<"$out" || fail "${parts[0]}: no '$named' in: $out"
  done
done
echo "the export check refuses leaks and missing API symbols"
