#!/usr/bin/env bash
# The layer check on small trees: includes downward pass; an include of a folder
# above, or a folder the order does not know, fails and names the file and line.
set -euo pipefail
check="$1"
tree="$(mktemp -d)"
trap 'rm -rf "$tree"' EXIT
fail() { echo "FAILED: $1" >&2; exit 1; }

mkdir -p "$tree/model" "$tree/job" "$tree/toolkit" "$tree/drawing"
printf '#include <vector>\n#include "model/a.h"\n' > "$tree/job/b.cpp"
printf '#pragma once\n' > "$tree/model/a.h"
printf '#include "toolkit/rect.h"\n#include "local.h"\n' > "$tree/drawing/d.cpp"
printf '#include "job/b.h"\n' > "$tree/main.cpp"
bash "$check" "$tree" || fail "includes of lower folders were refused"

printf '#pragma once\n\n#include "drawing/d.h"\n' > "$tree/toolkit/u.h"
if out="$(bash "$check" "$tree" 2>&1)"; then fail "an include of a higher folder passed"; fi
grep -q 'toolkit/u.h:3: includes drawing/d.h, but drawing lies above toolkit' <<<"$out" ||
  fail "unexpected message: $out"
rm "$tree/toolkit/u.h"

mkdir -p "$tree/extras" && printf '\n' > "$tree/extras/e.cpp"
if out="$(bash "$check" "$tree" 2>&1)"; then fail "a folder outside the order passed"; fi
grep -q 'extras/e.cpp: folder extras is not in the layer order' <<<"$out" ||
  fail "unexpected message: $out"
echo "layer check behaves"
