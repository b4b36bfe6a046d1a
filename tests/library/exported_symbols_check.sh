#!/usr/bin/env bash
# A shared library's exports against its public API: every defined dynamic symbol must
# be in namespace mapvane (its functions, and its classes' typeinfo and vtables). An
# internal of the analysis, a global, or a std or boost instantiation leaking into the
# ABI fails the check and is named. Each EXPECTED (the start of a demangled symbol,
# "mapvane::analyse(") must be exported too, so that an unread table cannot pass.
#
# usage: exported_symbols_check.sh NM LIBRARY [EXPECTED...]
set -euo pipefail
nm="$1"
library="$2"
shift 2

# "ADDRESS TYPE NAME", NAME demangled and possibly holding spaces.
symbols=$("$nm" -D --defined-only --demangle "$library" | cut -d' ' -f3-)
status=0
leaked=$(grep -Ev '^((typeinfo( name)? for |vtable for )?mapvane::)' <<<"$symbols" || true)
if [ -n "$leaked" ]; then
  echo "$library exports $(wc -l <<<"$leaked") symbols outside namespace mapvane:" >&2
  sed 's/^/  /' <<<"$leaked" >&2
  status=1
fi
for expected in "$@"; do
  if ! awk -v start="$expected" 'index($0, start) == 1 { found = 1 } END { exit !found }' \
         <<<"$symbols"; then
    echo "$library does not export $expected" >&2
    status=1
  fi
done
[ "$status" -ne 0 ] || echo "$library exports $(wc -l <<<"$symbols") symbols, all in namespace mapvane"
exit "$status"
